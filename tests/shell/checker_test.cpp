/*
 * Checks CommandAccessChecker::admit against caller origins, first with the grants built from an
 * empty asset table, then with hand-made Grants. The hand-made grants show the order in which deny
 * rules, contexts and labels are applied. The default-constructed checker is also tested. Every
 * refusal must read "Command <name> not allowed by ACL", using the name exactly as given.
 */
#include <gtest/gtest.h>

#include <string>

#include "manifest/build_app_context.h"
#include "shell/acl.h"

namespace {

// Static, so the context is built once and the returned reference stays valid for every test in
// this file.
const shell::CommandAccessChecker &checker() {
  static const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  return ctx.checker;
}

shell::CallOrigin page(std::string window = "main", std::string webview = "main") {
  return shell::CallOrigin{true, "app://localhost/", std::move(window), std::move(webview)};
}

// A non-local caller that still sits in the main window and webview, so only its origin differs
// from page().
shell::CallOrigin remote(std::string url) {
  return shell::CallOrigin{false, std::move(url), "main", "main"};
}

std::string refusal(const std::string &name) { return "Command " + name + " not allowed by ACL"; }

struct Case {
  std::string name;
  shell::CallOrigin origin;
  bool admitted;
};

TEST(Checker, AdmitsTheGrantedCommandsOfTheMainWindowOnly) {
  // The name embeds 1 << 20 = 1048576 letters. It must be refused, and its refusal text must still
  // hold the whole name.
  const std::string long_name = "plugin:" + std::string(1 << 20, 'a') + "|open_url";
  const Case cases[] = {
      {"plugin:opener|open_url", page(), true},
      {"plugin:window|title", page(), true},
      {"plugin:app|shell_version", page(), true},
      {"plugin:fs|scope-app-index", page(), true},
      {"plugin:opener|open_url", page("main", "other"), true},
      // Not in any default set.
      {"plugin:fs|write_text_file", page(), false},
      {"plugin:window|set_title", page(), false},
      {"plugin:opener|open_path", page(), false},
      {"plugin:nothing|open_url", page(), false},
      // Malformed platform names: the whole name is the key.
      {"plugin:opener", page(), false},
      {"plugin:", page(), false},
      {"plugin:|", page(), false},
      {"plugin:|open_url", page(), false},
      {"plugin:opener|", page(), false},
      {"plugin:opener|open_url|", page(), false},
      {"plugin:opener|open_url|x", page(), false},
      {"plugin:opener||open_url", page(), false},
      {"plugin:opener|open_url ", page(), false},
      {"plugin:Opener|open_url", page(), false},
      {"plugin:opener|open_url\n", page(), false},
      {std::string("plugin:opener|open_url\0x", 24), page(), false},
      {long_name, page(), false},
      // Wrong caller.
      {"plugin:opener|open_url", page("other", "other"), false},
      {"plugin:opener|open_url", page("", ""), false},
      {"plugin:opener|open_url", page("main2", "main2"), false},
      {"plugin:opener|open_url", remote("https://example.com/"), false},
      {"plugin:opener|open_url", remote("app://localhost/"), false},
      // The channel-data fetch is never refused.
      {std::string(shell::kChannelFetchCommand), page(), true},
      {std::string(shell::kChannelFetchCommand), page("other", "other"), true},
      {std::string(shell::kChannelFetchCommand), remote("https://example.com/"), true},
      // Names without the prefix are the program's own and are not checked
      // (its handler answers "not found" for unknown ones).
      {"read_text_file", page(), true},
      {"read_text_file", remote("https://example.com/"), true},
      {"", page("other", "other"), true},
      {"PLUGIN:opener|open_url", page(), true},
      {" plugin:opener|open_url", page(), true},
  };
  for (const Case &c : cases) {
    const shell::Status s = checker().admit(c.name, c.origin);
    // Names longer than 60 characters are cut in failure output so that the long name does not
    // flood the log.
    const std::string shown = c.name.size() > 60 ? c.name.substr(0, 60) + "..." : c.name;
    EXPECT_EQ(s.ok(), c.admitted) << shown;
    // The text is checked only when both the expectation and the result are a refusal; a wrong
    // admission has already failed above.
    if (!c.admitted && !s.ok()) {
      EXPECT_EQ(s.error(), refusal(c.name)) << shown;
    }
  }
}

// Every pattern is assumed to compile, because value() is taken without a check. Without
// remote_url the context is left as default, which the cases below show admits only local callers.
shell::GrantEntry entry(std::vector<std::string> windows, std::vector<std::string> webviews,
                        std::optional<std::string> remote_url = std::nullopt) {
  shell::GrantEntry e;
  for (const auto &w : windows)
    e.windows.push_back(shell::GlobPattern::compile(w).value());
  for (const auto &w : webviews)
    e.webviews.push_back(shell::GlobPattern::compile(w).value());
  if (remote_url) {
    e.context.local = false;
    e.context.url = shell::GlobPattern::compile(*remote_url).value();
  }
  return e;
}

// "both" is refused for the main window even though its denied entry names only "other", so a deny
// entry refuses regardless of its labels. "web" matches its pattern against the webview label
// only. The remote URL glob must match the whole URL, so a trusted address in the path does not
// help. A local caller is refused a remote-only grant, and the reverse also holds. Any one of
// several entries is enough, as "two" shows.
TEST(Checker, AppliesDeniedFirstThenContextThenLabels) {
  shell::Grants g;
  g.allowed_commands["plugin:a|x"] = {entry({"main"}, {})};
  g.allowed_commands["plugin:a|both"] = {entry({"main"}, {})};
  g.denied_commands["plugin:a|both"] = {entry({"other"}, {})};
  g.allowed_commands["plugin:a|web"] = {entry({}, {"pane-*"})};
  g.allowed_commands["plugin:a|remote"] = {entry({"*"}, {}, "https://trusted.example/*")};
  g.allowed_commands["plugin:a|two"] = {entry({"first"}, {}), entry({"second"}, {})};
  g.allowed_commands["own"] = {entry({"main"}, {})};
  const shell::CommandAccessChecker c({}, g);

  const Case cases[] = {
      {"plugin:a|x", page(), true},
      {"plugin:a|both", page(), false},
      {"plugin:a|web", page("main", "pane-1"), true},
      {"plugin:a|web", page("pane-1", "main"), false},
      {"plugin:a|remote", remote("https://trusted.example/page"), true},
      {"plugin:a|remote", remote("https://evil.example/https://trusted.example/"), false},
      {"plugin:a|remote", page(), false},
      {"plugin:a|x", remote("https://trusted.example/page"), false},
      {"plugin:a|two", page("second", ""), true},
      {"plugin:a|two", page("third", ""), false},
      {"own", page(), true},
      {"unlisted", page(), true},
  };
  for (const Case &k : cases)
    EXPECT_EQ(c.admit(k.name, k.origin).ok(), k.admitted) << k.name << " " << k.origin.url;

  // With own commands checked, a name without the prefix needs a grant too.
  g.own_commands_checked = true;
  const shell::CommandAccessChecker strict({}, g);
  EXPECT_TRUE(strict.admit("own", page()).ok());
  EXPECT_EQ(strict.admit("unlisted", page()).error(), refusal("unlisted"));
  EXPECT_TRUE(strict.admit(std::string(shell::kChannelFetchCommand), page()).ok());
}

// With no grants, every prefixed name is refused while unprefixed names still pass.
TEST(Checker, DefaultCheckerRefusesEveryPlatformCommand) {
  const shell::CommandAccessChecker c;
  EXPECT_EQ(c.admit("plugin:opener|open_url", page()).error(), refusal("plugin:opener|open_url"));
  EXPECT_TRUE(c.admit("read_text_file", page()).ok());
}

} // namespace
