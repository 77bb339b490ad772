/*
 * Exercises the opener plugin. Its global scope, from the real app context, admits only certain
 * URL schemes, and scope_admits_url is checked on hand-built scopes. open_url calls are answered
 * through RecordedCall with refusals or argument errors. Any other command name is declined
 * unanswered. The click script appears only when its option is set.
 */
#include <gtest/gtest.h>

#include "fake_responder.h"
#include "manifest/build_app_context.h"
#include "shell/opener.h"

namespace {

using test_support::RecordedCall;

const shell::AppContext &context() {
  static const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  return ctx;
}

TEST(OpenerScope, AdmitsTheFourSchemesOnly) {
  const shell::Scope scope = context().checker.global_scope("opener");
  const struct {
    const char *url;
    bool admitted;
  } cases[] = {
      {"https://kestrovane.example/", true},
      {"http://127.0.0.1:8080/a?b=c#d", true},
      {"https://", true},
      {"mailto:someone@example.com", true},
      {"tel:+15551234567", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"data:text/html,hi", false},
      {"ftp://example.com/", false},
      {"app://localhost/index.html", false},
      {"HTTPS://EXAMPLE.COM/", false},
      {" https://example.com/", false},
      {"https:/example.com", false},
      {"httpsx://example.com", false},
      {"", false},
      {"mailto", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(shell::opener::scope_admits_url(scope, c.url), c.admitted) << '"' << c.url << '"';
}

TEST(OpenerScope, DenyWinsAndOddValuesMatchNothing) {
  shell::Scope scope;
  scope.allow = {{{"url", "https://*"}},
                 "https://*",
                 {{"path", "https://*"}},
                 {{"url", 5}},
                 {{"url", "[bad"}}};
  scope.deny = {{{"url", "https://blocked.example/*"}}};
  EXPECT_TRUE(shell::opener::scope_admits_url(scope, "https://fine.example/"));
  EXPECT_FALSE(shell::opener::scope_admits_url(scope, "https://blocked.example/x"));
  EXPECT_FALSE(shell::opener::scope_admits_url(shell::Scope{}, "https://fine.example/"));
}

TEST(Opener, RefusesWhatTheScopeDoesNotAdmitAndBadArguments) {
  auto opener = shell::opener::init({});
  EXPECT_EQ(opener->name(), "opener");
  {
    // Before setup no scope is known: nothing may be opened.
    RecordedCall call("plugin:opener|open_url", nlohmann::json{{"url", "https://example.com/"}});
    // The call is still claimed (handle returns true) and answered with a refusal.
    EXPECT_TRUE(opener->handle("open_url", call.invoke, {}));
    EXPECT_EQ(call.responder->answer().value().error,
              "Not allowed to open url https://example.com/");
  }
  opener->setup(context());
  const struct {
    nlohmann::json args;
    std::string error;
  } cases[] = {
      {{{"url", "file:///etc/passwd"}}, "Not allowed to open url file:///etc/passwd"},
      {{{"url", ""}}, "Not allowed to open url "},
      {{{"url", "javascript:alert(1)"}}, "Not allowed to open url javascript:alert(1)"},
      {nlohmann::json::object(), "invalid args `url` for command `plugin:opener|open_url`: "
                                 "command plugin:opener|open_url missing required key url"},
      {{{"url", 7}},
       "invalid args `url` for command `plugin:opener|open_url`: "
       "invalid type: integer `7`, expected a string"},
  };
  for (const auto &c : cases) {
    RecordedCall call("plugin:opener|open_url", c.args);
    EXPECT_TRUE(opener->handle("open_url", call.invoke, {}));
    EXPECT_FALSE(call.responder->answer().value().value.has_value());
    EXPECT_EQ(call.responder->answer().value().error, c.error) << c.args.dump();
  }
}

TEST(Opener, OtherCommandsAreNotFound) {
  auto opener = shell::opener::init({});
  opener->setup(context());
  for (const char *command : {"reveal_item_in_dir", "open_path", "", "open_url|x", "OPEN_URL"}) {
    RecordedCall call("plugin:opener|open_url",
                      nlohmann::json{{"url", "https://example.com/"}, {"path", "/tmp"}});
    // Only the exact name open_url is handled. Case changes, suffixes and the empty name return
    // false and leave the call unanswered.
    EXPECT_FALSE(opener->handle(command, call.invoke, {})) << command;
    EXPECT_FALSE(call.responder->answered()) << command;
  }
}

TEST(Opener, AddsTheClickScriptOnlyWhenAsked) {
  EXPECT_TRUE(shell::opener::init({})->page_scripts().empty());
  const auto scripts = shell::opener::init({.open_js_links_on_click = true})->page_scripts();
  ASSERT_EQ(scripts.size(), 1u);
  EXPECT_NE(scripts[0].find("plugin:opener|open_url"), std::string::npos);
}

} // namespace
