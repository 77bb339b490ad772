// Runs the page-side bridge in a bare JavaScriptCore context with a fake
// message handler, and reads what it sends back through the host's decoder.
#include <jsc/jsc.h>

#include <gtest/gtest.h>

#include "bridge_message.h"

namespace {

// The same value is given to the bridge script and to decode_page_message, so a message decodes
// only when both sides were set up with it; PageCannotRedirectIt also checks that each sent
// message starts with it.
constexpr std::string_view kSecret = "00112233445566778899aabbccddeeff";

// Each test gets a fresh JavaScriptCore context with a fake window. Its shell handler pushes every
// posted message onto `sent` and returns whatever `answer` yields. `record` stores how a promise
// settled in `outcome`: ["resolved", value] or ["rejected", typeof reason, reason].
class BridgeScript : public ::testing::Test {
protected:
  void SetUp() override {
    js = jsc_context_new();
    // The stubs must exist before the bridge script is evaluated. PageCannotRedirectIt expects the
    // script to keep using the handler it found at load.
    run(R"JS(
      var window = globalThis;
      var sent = [];
      var answer = function (m) { return Promise.resolve("answer"); };
      window.webkit = { messageHandlers: { shell: {
        postMessage: function (m) { sent.push(m); return answer(m); } } } };
      var outcome;
      function record(p) {
        outcome = undefined;
        p.then(function (v) { outcome = ["resolved", v]; },
               function (e) { outcome = ["rejected", typeof e, e]; });
      })JS");
    // Loading the bridge last attaches window.__SHELL__, which every test calls.
    run(shell::detail::bridge_script(kSecret));
  }
  void TearDown() override { g_object_unref(js); }

  // Evaluates code and reports any JavaScript exception as a test failure, with the code for
  // context. It then clears the exception so later evaluations start clean. The result comes back
  // as compact JSON text, for example "1" for sent.length. It is an empty string when
  // jsc_value_to_json gives null.
  std::string run(const std::string &code) {
    JSCValue *value = jsc_context_evaluate(js, code.c_str(), -1);
    if (JSCException *e = jsc_context_get_exception(js)) {
      ADD_FAILURE() << jsc_exception_get_message(e) << " in " << code;
      jsc_context_clear_exception(js);
    }
    // An indent of 0 gives JSON without spaces, which is why expectations such as
    // ["resolved",{"a":1}] are written unspaced.
    gchar *json = jsc_value_to_json(value, 0);
    std::string out = json ? json : "";
    g_free(json);
    g_object_unref(value);
    return out;
  }

  // Calls invoke with the given argument expression; gives the message sent.
  shell::Result<shell::detail::PageCall> sent_for(const std::string &args) {
    // With empty args this calls invoke('cmd'); with "7" it calls invoke('cmd', 7). `sent` is
    // reset first, so `count` counts only this call's messages.
    run("sent = []; record(window.__SHELL__.invoke('cmd'" + (args.empty() ? "" : ", " + args) +
        "))");
    const auto count = run("sent.length");
    if (count != "1")
      return shell::Error{"sent " + count + " messages"};
    // The message is read with jsc_value_to_string rather than run, because the decoder needs the
    // raw text, not a JSON-quoted copy.
    JSCValue *message = jsc_context_evaluate(js, "sent[0]", -1);
    gchar *text = jsc_value_to_string(message);
    auto call = shell::detail::decode_page_message(text, kSecret);
    g_free(text);
    g_object_unref(message);
    return call;
  }

  // Swaps the fake handler's reply for the given expression, then invokes with no arguments. The
  // caller reads `outcome` afterwards with run.
  void record_answer(const std::string &answer) {
    run("answer = function () { return " + answer + "; }; record(window.__SHELL__.invoke('cmd'))");
  }

  JSCContext *js = nullptr;
};

TEST_F(BridgeScript, JsonArguments) {
  const std::pair<std::string, nlohmann::json> cases[] = {
      {"", nlohmann::json::object()},
      {"undefined", nlohmann::json::object()},
      {"{path: '/tmp/x', content: 'a\\nb'}", {{"path", "/tmp/x"}, {"content", "a\nb"}}},
      {"{content: null, n: 1.5, t: true}", {{"content", nullptr}, {"n", 1.5}, {"t", true}}},
      {"'text'", "text"},
      {"7", 7},
      {"null", nullptr},
      {"[1, 'a']", {1, "a"}},
      {"{s: '\\ud800'}", {{"s", "\xEF\xBF\xBD"}}},
  };
  for (const auto &[args, expected] : cases) {
    const auto call = sent_for(args);
    ASSERT_TRUE(call.ok()) << args << ": " << call.error();
    EXPECT_EQ(call.value().name, "cmd");
    EXPECT_FALSE(call.value().body.is_bytes) << args;
    EXPECT_EQ(call.value().body.json, expected) << args;
  }
}

// Buffers, typed arrays and DataViews are all sent as bytes, and only the viewed range is taken.
// subarray(1, 3) of [1, 2, 3, 4] gives 02 03, and a DataView at offset 1 over [9, 8, 7] gives 08
// 07. Uint16Array([0x4142]) gives "BA", low byte first. An empty buffer is still marked as bytes.
TEST_F(BridgeScript, BinaryArguments) {
  const std::pair<std::string, std::string> cases[] = {
      {"new Uint8Array([0, 1, 127, 128, 255]).buffer", std::string("\x00\x01\x7f\x80\xff", 5)},
      {"new Uint8Array([0, 1, 127, 128, 255])", std::string("\x00\x01\x7f\x80\xff", 5)},
      {"new Uint8Array([1, 2, 3, 4]).subarray(1, 3)", "\x02\x03"},
      {"new DataView(new Uint8Array([9, 8, 7]).buffer, 1)", "\x08\x07"},
      {"new Uint16Array([0x4142])", "BA"},
      {"new ArrayBuffer(0)", ""},
  };
  for (const auto &[args, bytes] : cases) {
    const auto call = sent_for(args);
    ASSERT_TRUE(call.ok()) << args << ": " << call.error();
    EXPECT_TRUE(call.value().body.is_bytes) << args;
    EXPECT_EQ(call.value().body.bytes, bytes) << args;
  }
  // Large payloads go through in chunks.
  const auto call = sent_for("new Uint8Array(100000).map(function (_, i) { return i % 256; })");
  ASSERT_TRUE(call.ok());
  ASSERT_EQ(call.value().body.bytes.size(), 100000u);
  // The last byte is 99999 % 256 = 159, which shows that the end of the payload arrives in the
  // right place.
  EXPECT_EQ(static_cast<unsigned char>(call.value().body.bytes[99999]), 99999 % 256);
}

// A resolved value reaches the page unchanged. A rejection reaches it as a string reason (typeof
// "string"), not as an Error object.
TEST_F(BridgeScript, AnswersReachThePage) {
  record_answer("Promise.resolve({a: 1})");
  EXPECT_EQ(run("outcome"), R"(["resolved",{"a":1}])");
  // The host's error arrives as an Error; the page gets its text itself.
  record_answer("Promise.reject(new Error('Command x not found'))");
  EXPECT_EQ(run("outcome"), R"(["rejected","string","Command x not found"])");
  // The host's texts travel as JSON strings: they arrive whole, NUL included,
  // and a text that merely looks like JSON is no string of the host's.
  using namespace std::string_literals;
  const std::pair<std::string, std::string> host_texts[] = {
      {"Command read_text_file\0x not found"s, R"("Command read_text_file\u0000x not found")"},
      {"Command \"a\" not allowed by ACL", R"("Command \"a\" not allowed by ACL")"},
      {"caf\xC3\xA9 \xFF", "\"caf\xC3\xA9 \xEF\xBF\xBD\""},
  };
  for (const auto &[host_text, page_text] : host_texts) {
    const auto sent = shell::detail::error_message_text(host_text);
    EXPECT_EQ(sent.find('\0'), std::string::npos);
    // The encoded host text is turned into a JavaScript string literal with nlohmann's dump, so it
    // reaches the page exactly as the host would send it.
    record_answer("Promise.reject(new Error(" + nlohmann::json(sent).dump() + "))");
    EXPECT_EQ(run("outcome"), R"(["rejected","string",)" + page_text + "]") << host_text;
  }
  record_answer("Promise.reject(new Error('\"x'))");
  EXPECT_EQ(run("outcome"), R"(["rejected","string","\"x"])");
  // Arguments that cannot be sent reject at once, without a message.
  EXPECT_EQ(run("sent = []; record(window.__SHELL__.invoke('cmd', {n: 1n})); sent.length"), "0");
  EXPECT_EQ(run("outcome[0] + ':' + outcome[1]"), "\"rejected:string\"");
  run("var cyclic = {}; cyclic.self = cyclic; record(window.__SHELL__.invoke('cmd', cyclic))");
  EXPECT_EQ(run("outcome[0] + ':' + outcome[1]"), "\"rejected:string\"");
}

// After load, the page swaps in a throwing handler and tries to overwrite __SHELL__. The try
// guards an assignment that may throw. sent_for still sees exactly one message on the original
// fake handler, and that message begins with kSecret (indexOf is 0).
TEST_F(BridgeScript, PageCannotRedirectIt) {
  run("window.webkit = {messageHandlers: {shell: {postMessage: function () { throw 1; }}}};"
      "try { window.__SHELL__ = {invoke: function () {}}; } catch (e) {}");
  const auto call = sent_for("{k: 'v'}");
  ASSERT_TRUE(call.ok()) << call.error();
  EXPECT_EQ(call.value().body.json, (nlohmann::json{{"k", "v"}}));
  EXPECT_EQ(run("sent[0].indexOf('" + std::string(kSecret) + "')"), "0");
}

} // namespace
