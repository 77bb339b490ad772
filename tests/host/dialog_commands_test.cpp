// The dialog commands' host side, with stand-in dialogs.
#include <gtest/gtest.h>

#include "dialog_commands.h"
#include "fake_responder.h"

namespace {

using nlohmann::json;

struct Recorded {
  int calls = 0;
  std::string default_name;
  std::vector<shell::dialog::FileFilter> filters;
};

// Builds a Dialogs pair: the first member is the save dialog (default name plus filters), the
// second is the open dialog (filters only). Both record into seen by reference, so seen must
// outlive the returned Dialogs. Both return the same choice, and nullopt stands for a cancelled
// dialog.
quennivar::Dialogs stand_ins(Recorded &seen, std::optional<std::string> choice) {
  return quennivar::Dialogs{
      [&seen, choice](const std::string &name, const std::vector<shell::dialog::FileFilter> &f) {
        ++seen.calls;
        seen.default_name = name;
        seen.filters = f;
        return choice;
      },
      [&seen, choice](const std::vector<shell::dialog::FileFilter> &f) {
        ++seen.calls;
        seen.filters = f;
        return choice;
      }};
}

// Each dialog must offer exactly one filter with one extension. The ASSERT on the size guards the
// [0] access below it.
void expect_filter(const Recorded &seen, const std::string &name, const std::string &extension) {
  ASSERT_EQ(seen.filters.size(), 1u);
  EXPECT_EQ(seen.filters[0].name, name);
  EXPECT_EQ(seen.filters[0].extensions, std::vector<std::string>{extension});
}

// defaultName reaches the dialog unchanged, even when it is empty, and the path the dialog returns
// becomes the answer.
TEST(DialogCommands, SaveDialogPrefillsTheNameAndOffersAllFiles) {
  for (const std::string name : {"My Work.config.json", "", "fetch_log.txt"}) {
    Recorded seen;
    auto dialogs = stand_ins(seen, "/home/u/" + name);
    auto answer = test_support::run_command(
        [&](shell::Invoke &call) { quennivar::show_save_dialog_command(call, dialogs); },
        "show_save_dialog", {{"defaultName", name}});
    ASSERT_TRUE(answer.value.has_value()) << answer.error;
    EXPECT_EQ(*answer.value, "/home/u/" + name);
    EXPECT_EQ(seen.default_name, name);
    expect_filter(seen, "All Files", "*");
  }
}

TEST(DialogCommands, OpenDialogsOfferTheirOneType) {
  const std::tuple<void (*)(shell::Invoke &, const quennivar::Dialogs &), const char *,
                   const char *, const char *>
      cases[] = {
          {quennivar::show_open_config_dialog_command, "show_open_config_dialog", "Config", "json"},
          {quennivar::show_open_csv_dialog_command, "show_open_csv_dialog", "CSV", "csv"},
      };
  // The open dialogs never read defaultName, so a number there is not rejected. Each command must
  // pass its own single filter.
  for (const auto &[command, name, type, extension] : cases) {
    Recorded seen;
    auto dialogs = stand_ins(seen, "/data/\xEF\xBF\xBD.csv");
    // Extra keys change nothing.
    auto answer = test_support::run_command(
        [&, command = command](shell::Invoke &call) { command(call, dialogs); }, name,
        {{"defaultName", 5}, {"x", nullptr}});
    ASSERT_TRUE(answer.value.has_value()) << answer.error;
    EXPECT_EQ(*answer.value, "/data/\xEF\xBF\xBD.csv");
    expect_filter(seen, type, extension);
  }
}

TEST(DialogCommands, CancelGivesNull) {
  Recorded seen;
  auto dialogs = stand_ins(seen, std::nullopt);
  auto save = test_support::run_command(
      [&](shell::Invoke &call) { quennivar::show_save_dialog_command(call, dialogs); },
      "show_save_dialog", {{"defaultName", "a.csv"}});
  auto csv = test_support::run_command(
      [&](shell::Invoke &call) { quennivar::show_open_csv_dialog_command(call, dialogs); },
      "show_open_csv_dialog", json::object());
  for (const auto &answer : {save, csv}) {
    ASSERT_TRUE(answer.value.has_value()) << answer.error;
    EXPECT_TRUE(answer.value->is_null());
  }
}

// The key is spelled "defaultname" in lower case, so the lookup misses it. The rejection happens
// before any dialog runs, so calls stays zero.
TEST(DialogCommands, BadDefaultNameShowsNoDialog) {
  Recorded seen;
  auto dialogs = stand_ins(seen, "/x");
  auto answer = test_support::run_command(
      [&](shell::Invoke &call) { quennivar::show_save_dialog_command(call, dialogs); },
      "show_save_dialog", {{"defaultname", "a.csv"}});
  EXPECT_EQ(answer.error, "invalid args `defaultName` for command `show_save_dialog`: command "
                          "show_save_dialog missing required key defaultName");
  EXPECT_EQ(seen.calls, 0);
}

} // namespace
