// The link opener's click script, run in JavaScriptCore against a small
// stand-in for the document: which clicks it takes over and what it sends.
#include <gtest/gtest.h>
#include <jsc/jsc.h>

#include <string>

#include "shell/opener.h"

namespace {

// Just enough of a page for the script: one click listener, anchors as plain
// objects, URL reduced to its scheme, and an invoke that records its calls.
constexpr const char *kPage = R"JS(
var listener = null, sent = [];
var document = { baseURI: "app://localhost/",
                 addEventListener: function (type, f) { if (type === "click") listener = f; } };
var window = { __SHELL__: { invoke: function (name, args) {
  sent.push(name + " " + JSON.stringify(args)); return Promise.resolve(null); } } };
function URL(href, base) {
  var m = /^([a-zA-Z][a-zA-Z0-9+.-]*:)/.exec(href);
  if (!m) { if (href.indexOf("//") === 0) throw new TypeError("relative"); href = base + href; m = /^([a-z]+:)/.exec(href); }
  this.protocol = m[1].toLowerCase(); this.href = href;
}
var console = { error: function () {} };
function click(init, path) {
  var e = { defaultPrevented: !!init.prevented, button: init.button || 0, metaKey: !!init.meta,
            altKey: !!init.alt, ctrlKey: !!init.ctrl, shiftKey: !!init.shift,
            composedPath: function () { return path; },
            preventDefault: function () { this.defaultPrevented = true; } };
  sent = [];
  listener(e);
  return (e.defaultPrevented && !init.prevented ? "taken " : "left ") + sent.join(",");
}
function a(href, target) { return { nodeName: "A", href: href, target: target || "" }; }
var span = { nodeName: "SPAN" }, body = { nodeName: "BODY" };
)JS";

// Unlike the bridge test's run, this returns the value's string form. An exception becomes the
// text "exception: <message>" instead of a test failure, so a script error shows up as a
// mismatched result. The exception is cleared so the shared context keeps working.
std::string evaluate(JSCContext *ctx, const std::string &code) {
  JSCValue *v = jsc_context_evaluate(ctx, code.c_str(), -1);
  char *text = jsc_value_to_string(v);
  std::string out = text ? text : "";
  g_free(text);
  g_object_unref(v);
  if (JSCException *e = jsc_context_get_exception(ctx)) {
    out = std::string("exception: ") + jsc_exception_get_message(e);
    jsc_context_clear_exception(ctx);
  }
  return out;
}

TEST(ClickScript, TakesOverExternalLinksOpenedElsewhereOnly) {
  // The option must be set; without it init gives no page script.
  const auto scripts = shell::opener::init({.open_js_links_on_click = true})->page_scripts();
  ASSERT_EQ(scripts.size(), 1u);
  JSCContext *ctx = jsc_context_new();
  ASSERT_EQ(evaluate(ctx, kPage), "undefined");
  evaluate(ctx, scripts[0]);
  // The script must have registered a click handler through the fake document.addEventListener.
  ASSERT_EQ(evaluate(ctx, "typeof listener"), "function");

  // "taken" means the script called preventDefault on a click that was not already prevented. What
  // follows is each invoke call as "name JSON(args)".
  const std::string open = "taken plugin:opener|open_url {\"url\":";
  const struct {
    const char *click;
    std::string result;
  } cases[] = {
      {"click({}, [a('https://kestrovane.example/', '_blank'), body])",
       open + "\"https://kestrovane.example/\"}"},
      {"click({}, [span, a('http://x.example/', '_blank'), body])",
       open + "\"http://x.example/\"}"},
      {"click({}, [a('mailto:me@example.com', '_blank')])", open + "\"mailto:me@example.com\"}"},
      {"click({}, [a('tel:+1555', '_blank')])", open + "\"tel:+1555\"}"},
      {"click({ctrl: true}, [a('https://x.example/')])", open + "\"https://x.example/\"}"},
      {"click({shift: true}, [a('https://x.example/')])", open + "\"https://x.example/\"}"},
      // Left to the web view.
      {"click({}, [a('https://x.example/')])", "left "},
      {"click({}, [a('https://x.example/', '_self')])", "left "},
      {"click({meta: true}, [a('https://x.example/', '_blank')])", "left "},
      {"click({alt: true}, [a('https://x.example/', '_blank')])", "left "},
      {"click({button: 1}, [a('https://x.example/', '_blank')])", "left "},
      {"click({button: 2, ctrl: true}, [a('https://x.example/', '_blank')])", "left "},
      {"click({prevented: true}, [a('https://x.example/', '_blank')])", "left "},
      {"click({}, [a('', '_blank')])", "left "},
      {"click({}, [a('file:///etc/passwd', '_blank')])", "left "},
      {"click({}, [a('javascript:alert(1)', '_blank')])", "left "},
      {"click({}, [a('app://localhost/x', '_blank')])", "left "},
      {"click({}, [span, body])", "left "},
      {"click({}, [])", "left "},
      // The nearest anchor decides, even when an outer one would qualify.
      {"click({}, [a('', '_blank'), a('https://outer.example/', '_blank')])", "left "},
      {"click({}, [a('/local', '_self'), a('https://outer.example/', '_blank')])", "left "},
  };
  for (const auto &c : cases)
    EXPECT_EQ(evaluate(ctx, c.click), c.result) << c.click;
  g_object_unref(ctx);
}

} // namespace
