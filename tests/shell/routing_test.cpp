/*
 * Tests how plugin command names split into facility and command, and how Router dispatches a
 * call. Names starting with "plugin:" are checked against the access checker's grants and then go
 * to the named facility; every other name goes to the program's handler. Each routed call is
 * expected to get exactly one answer, or none if the handler moved the call away.
 */
#include "routing.h"

#include <gtest/gtest.h>

#include "fake_responder.h"
#include "shell/glob.h"

using shell::detail::Router;
using shell::detail::split_plugin_name;
using test_support::FakeResponder;

namespace {

// The prefix must be exactly "plugin:", compared case-sensitively. The rest splits at the first
// '|', anything after a second '|' is dropped, and a missing part comes out empty, e.g.
// "plugin:fs" gives facility "fs" and command "".
TEST(SplitPluginName, Parts) {
  struct Case {
    std::string name;
    bool plugin;
    std::string facility, command;
  };
  const Case cases[] = {
      {"plugin:opener|open_url", true, "opener", "open_url"},
      {"plugin:fs|read|extra", true, "fs", "read"},
      {"plugin:fs||x", true, "fs", ""},
      {"plugin:fs", true, "fs", ""},
      {"plugin:|cmd", true, "", "cmd"},
      {"plugin:", true, "", ""},
      {"read_text_file", false, "", ""},
      {"Plugin:fs|read", false, "", ""},
      {"", false, "", ""},
  };
  for (const auto &c : cases) {
    const auto parts = split_plugin_name(c.name);
    ASSERT_EQ(parts.has_value(), c.plugin) << c.name;
    if (parts) {
      EXPECT_EQ(parts->facility, c.facility) << c.name;
      EXPECT_EQ(parts->command, c.command) << c.name;
    }
  }
}

// A facility that records every command it is handed and answers only "known". Returning false
// tells the router the command is unknown, so the router answers "Command <command> not found"
// itself.
struct RecordingFacility : shell::Facility {
  std::vector<std::string> calls;
  std::string name() const override { return "rec"; }
  bool handle(const std::string &command, shell::Invoke &invoke,
              const shell::CallOrigin &) override {
    calls.push_back(command);
    if (command != "known")
      return false;
    invoke.responder->resolve("facility answer");
    return true;
  }
};

// Grants each full command name only to windows matching the glob "main". This matches the
// fixture's origin until a test relabels it.
shell::CommandAccessChecker checker_granting(std::initializer_list<std::string> keys) {
  shell::Grants grants;
  for (const auto &key : keys) {
    shell::GrantEntry entry;
    entry.windows.push_back(shell::GlobPattern::compile("main").value());
    grants.allowed_commands[key].push_back(entry);
  }
  return shell::CommandAccessChecker({}, std::move(grants));
}

class RouterTest : public ::testing::Test {
protected:
  RouterTest() {
    facilities.push_back(std::make_unique<RecordingFacility>());
    // The handler covers each way a program command can end: answered ("mine" echoes its
    // arguments), declined, throwing, or moved out of the invoke so the router no longer holds its
    // responder.
    handler = [this](shell::Invoke &invoke) {
      handled.push_back(invoke.name);
      if (invoke.name == "throws")
        throw std::runtime_error("handler failed");
      if (invoke.name == "moves_away") {
        shell::Invoke taken = std::move(invoke);
        return false;
      }
      if (invoke.name != "mine")
        return false;
      invoke.responder->resolve(invoke.body.json);
      return true;
    };
  }

  std::shared_ptr<FakeResponder> call(const std::string &name,
                                      nlohmann::json args = nlohmann::json::object()) {
    auto responder = std::make_shared<FakeResponder>();
    shell::Invoke invoke{
        name, {.is_bytes = false, .json = std::move(args), .bytes = {}}, responder};
    // A fresh Router is built on every call from the current facilities, handler and checker.
    // Changes a test makes to handler or origin beforehand therefore take effect.
    Router(facilities, handler, checker).route(invoke, origin);
    return responder;
  }

  RecordingFacility &facility() { return static_cast<RecordingFacility &>(*facilities.front()); }

  std::vector<shell::FacilityPtr> facilities;
  shell::CommandHandler handler;
  std::vector<std::string> handled;
  shell::CommandAccessChecker checker = checker_granting(
      {"plugin:rec|known", "plugin:rec|unknown", "plugin:gone|x", "plugin:rec|known|extra"});
  shell::CallOrigin origin{true, "app://localhost/index.html", "main", "main"};
};

TEST_F(RouterTest, PlatformCommands) {
  struct Case {
    std::string name;
    std::optional<std::string> error; // nothing: the facility answered
    std::vector<std::string> facility_calls;
  };
  // The access check runs before any facility is asked, and a refusal quotes the whole name. After
  // the check, a missing facility or a declined command gives a "not found" error that quotes only
  // the command part, e.g. "plugin:rec|unknown" gives "Command unknown not found".
  const Case cases[] = {
      {"plugin:rec|known", std::nullopt, {"known"}},
      {"plugin:rec|known|extra", std::nullopt, {"known"}},
      {"plugin:rec|unknown", "Command unknown not found", {"unknown"}},
      {"plugin:gone|x", "Command x not found", {}},
      {"plugin:rec|write", "Command plugin:rec|write not allowed by ACL", {}},
      {"plugin:rec", "Command plugin:rec not allowed by ACL", {}},
  };
  for (const auto &c : cases) {
    facility().calls.clear();
    const auto answer = call(c.name);
    EXPECT_EQ(answer->sends(), 1) << c.name;
    EXPECT_EQ(answer->answer().value().error, c.error.value_or("")) << c.name;
    EXPECT_EQ(facility().calls, c.facility_calls) << c.name;
  }
  EXPECT_TRUE(handled.empty()) << "the handler never sees platform commands";
}

TEST_F(RouterTest, RefusedForAnotherWindow) {
  // With both labels set to "other", the "main" glob in every grant fails, so even a granted
  // command is refused before the facility runs.
  origin.window_label = origin.webview_label = "other";
  EXPECT_EQ(call("plugin:rec|known")->answer().value().error,
            "Command plugin:rec|known not allowed by ACL");
  EXPECT_TRUE(facility().calls.empty());
}

TEST_F(RouterTest, ProgramCommands) {
  auto answer = call("mine", {{"a", 1}});
  EXPECT_EQ(answer->answer().value().value, (nlohmann::json{{"a", 1}}));

  // The handler sees every non-plugin name, including "Mine"; matching is case-sensitive, so it
  // declines and the router reports the whole name as not found. A thrown exception's message
  // becomes the rejection text.
  EXPECT_EQ(call("Mine")->answer().value().error, "Command Mine not found");
  EXPECT_EQ(call("throws")->answer().value().error, "handler failed");
  EXPECT_EQ(call("moves_away")->sends(), 0) << "a call moved away is answered by its taker";
  EXPECT_EQ(handled, (std::vector<std::string>{"mine", "Mine", "throws", "moves_away"}));
}

TEST_F(RouterTest, NoHandler) {
  // With no handler set, every non-plugin name is answered as not found.
  handler = nullptr;
  EXPECT_EQ(call("read_text_file")->answer().value().error, "Command read_text_file not found");
}

} // namespace
