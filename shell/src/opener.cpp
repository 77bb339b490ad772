#include "shell/opener.h"

#include <algorithm>
#include <memory>

#include "backend.h"
#include "shell/context.h"
#include "shell/glob.h"

#ifdef SHELL_AUTOMATION
#include <cstdlib>
#include <fstream>
#endif

namespace shell::opener {
namespace {

// Hands clicked external links to open_url. Runs at document start in every
// page; reads window.__SHELL__ only when a click comes, so the order of the
// start-up scripts does not matter.
constexpr const char *kClickScript = R"JS((function () {
  "use strict";
  var schemes = ["http:", "https:", "mailto:", "tel:"];
  function nearestAnchor(event) {
    var path = typeof event.composedPath === "function" ? event.composedPath() : [];
    for (var i = 0; i < path.length; i++) {
      var node = path[i];
      if (node && typeof node.nodeName === "string" && node.nodeName.toUpperCase() === "A")
        return node;
    }
    return null;
  }
  function addressOf(anchor) {
    var href = anchor.href;
    if (href && typeof href === "object") href = href.baseVal; // SVG anchors
    if (typeof href !== "string" || href === "") return null;
    try {
      return new URL(href, document.baseURI);
    } catch (e) {
      return null;
    }
  }
  document.addEventListener("click", function (event) {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    var anchor = nearestAnchor(event);
    if (!anchor) return;
    var url = addressOf(anchor);
    if (!url) return;
    var target = anchor.target;
    if (target && typeof target === "object") target = target.baseVal;
    if (!(target === "_blank" || event.ctrlKey || event.shiftKey)) return;
    if (schemes.indexOf(url.protocol) < 0) return;
    event.preventDefault();
    var shell = window.__SHELL__;
    if (!shell) return;
    shell.invoke("plugin:opener|open_url", { url: url.href }).catch(function (error) {
      console.error("The link could not be opened:", error);
    });
  });
})();
)JS";

// A value of the scope matches when it is an object whose "url" is a glob
// pattern that matches the whole address.
bool value_matches(const nlohmann::json &value, const std::string &url) {
  if (!value.is_object())
    return false;
  const auto it = value.find("url");
  if (it == value.end() || !it->is_string())
    return false;
  const auto pattern = GlobPattern::compile(it->get<std::string>());
  return pattern && pattern.value().matches(url);
}

bool scope_admits(const Scope &scope, const std::string &url) {
  auto matches = [&](const nlohmann::json &v) { return value_matches(v, url); };
  return std::none_of(scope.deny.begin(), scope.deny.end(), matches) &&
         std::any_of(scope.allow.begin(), scope.allow.end(), matches);
}

#ifdef SHELL_AUTOMATION
// Test builds: when SHELL_OPENER_RECORD names a file, each address is
// appended to it as a line instead of being opened.
bool record(const std::string &url, const ResponderPtr &responder) {
  const char *path = std::getenv("SHELL_OPENER_RECORD");
  if (!path || !*path)
    return false;
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << url << '\n';
  out.flush();
  if (out)
    responder->resolve(nullptr);
  else
    responder->reject("The opened address could not be recorded");
  return true;
}
#endif

// Opens with the system's default handler, without blocking the main loop.
void open_with_system(const std::string &url, const ResponderPtr &responder) {
#ifdef SHELL_AUTOMATION
  if (record(url, responder))
    return;
#endif
  backend::open_with_default_handler(url, responder);
}

class Opener final : public Facility {
public:
  explicit Opener(Options options) : options_(options) {}

  std::string name() const override { return "opener"; }

  std::vector<std::string> page_scripts() const override {
    if (!options_.open_js_links_on_click)
      return {};
    return {kClickScript};
  }

  void setup(const AppContext &context) override { checker_ = &context.checker; }

  bool handle(const std::string &command, Invoke &invoke, const CallOrigin &) override {
    if (command != "open_url")
      return false;
    const auto url = string_arg(invoke, "url");
    if (!url) {
      invoke.responder->reject(url.error());
      return true;
    }
    if (!allowed(url.value())) {
      invoke.responder->reject("Not allowed to open url " + url.value());
      return true;
    }
    open_with_system(url.value(), invoke.responder);
    return true;
  }

  bool allowed(const std::string &url) const {
    return checker_ && scope_admits(checker_->global_scope("opener"), url);
  }

private:
  Options options_;
  const CommandAccessChecker *checker_ = nullptr;
};

} // namespace

bool scope_admits_url(const Scope &scope, const std::string &url) {
  return scope_admits(scope, url);
}

FacilityPtr init(Options options) { return std::make_unique<Opener>(options); }

} // namespace shell::opener
