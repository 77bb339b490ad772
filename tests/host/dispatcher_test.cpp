// Which names the dispatcher takes, and on which thread each answers.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <tuple>

#include <unistd.h>

#include <gtest/gtest.h>

#include "command_dispatcher.h"
#include "fake_responder.h"
#include "temp_dir.h"

namespace {

using nlohmann::json;
using test_support::FakeResponder;
namespace fs = std::filesystem;

using Dispatcher = host_test::TempDirTest;

// The dispatcher matches names exactly. Case changes, surrounding spaces, a prefix, a truncated
// name, the empty name and names outside its set all return false. For these it must not answer
// and must leave the responder in the call. No file may be created, even though the arguments
// would be valid.
TEST_F(Dispatcher, OtherNamesAreLeftUnanswered) {
  for (const char *name :
       {"Read_text_file", "READ_TEXT_FILE", "read_text_file ", " append_text_file", "readTextFile",
        "read_text_fil", "", "plugin:fs|read_text_file", "show_open_dialog"}) {
    auto responder = std::make_shared<FakeResponder>();
    auto call = test_support::make_call(name, {{"path", (dir_ / "x").string()}, {"content", "x"}},
                                        responder);
    EXPECT_FALSE(quennivar::command_dispatcher(call)) << name;
    EXPECT_FALSE(responder->answered()) << name;
    EXPECT_EQ(call.responder, responder) << "the call was taken away: " << name;
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

// append_text_file is handled synchronously. The responder is answered before command_dispatcher
// returns, and the recorded thread id is the test thread's.
TEST_F(Dispatcher, AppendAnswersOnTheCallingThreadBeforeReturning) {
  auto responder = std::make_shared<FakeResponder>();
  auto call = test_support::make_call(
      "append_text_file", {{"path", (dir_ / "a.csv").string()}, {"content", "1\n"}}, responder);
  ASSERT_TRUE(quennivar::command_dispatcher(call));
  ASSERT_TRUE(responder->answered());
  auto answer = responder->wait();
  EXPECT_TRUE(answer->value.has_value() && answer->value->is_null()) << answer->error;
  EXPECT_EQ(answer->thread, std::this_thread::get_id());
}

// Each of these answers from a thread other than the caller's, so the dispatcher returns before
// answering and wait() is needed. This covers read, write, the save dialog, and a read whose args
// are not an object.
TEST_F(Dispatcher, TheOtherFiveAnswerFromAWorker) {
  std::ofstream(dir_ / "r.txt") << "text";
  const std::pair<const char *, json> cases[] = {
      {"read_text_file", {{"path", (dir_ / "r.txt").string()}}},
      {"write_text_file", {{"path", (dir_ / "w.txt").string()}, {"content", "w"}}},
      // Rejected for their arguments, so no real dialog opens.
      {"show_save_dialog", json::object()},
      {"read_text_file", json::array()},
  };
  for (const auto &[name, args] : cases) {
    auto responder = std::make_shared<FakeResponder>();
    auto call = test_support::make_call(name, args, responder);
    ASSERT_TRUE(quennivar::command_dispatcher(call)) << name;
    auto answer = responder->wait();
    ASSERT_TRUE(answer.has_value()) << name;
    EXPECT_NE(answer->thread, std::this_thread::get_id()) << name;
  }
  // The write ran on a worker. Its answer has already been received, so the file holds 'w' by now.
  EXPECT_EQ(std::ifstream(dir_ / "w.txt").get(), 'w');
}

// Whatever JSON the page sends, the call ends in its rejection text and
// nothing is touched on disk.
TEST_F(Dispatcher, OddArgumentsAreRejectedWithoutTouchingTheDisk) {
  // An array nested 100000 levels deep is still reported only as "sequence". The 1 MiB path
  // component passes the argument checks and fails at open, so its answer is the system's text.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  const std::string huge(1 << 20, 'p');
  const std::tuple<const char *, json, std::string> cases[] = {
      {"write_text_file",
       {{"path", json::parse(deep)}, {"content", "x"}},
       "invalid args `path` for command `write_text_file`: invalid type: sequence, expected a "
       "string"},
      {"append_text_file",
       {{"path", (dir_ / "a").string()}, {"content", json::parse(deep)}},
       "invalid args `content` for command `append_text_file`: invalid type: sequence, expected "
       "a string"},
      {"read_text_file", nullptr,
       "invalid args `path` for command `read_text_file`: command read_text_file missing "
       "required key path"},
      {"append_text_file",
       {{"path", (dir_ / huge).string()}, {"content", "x"}},
       "File name too long (os error 36)"},
  };
  for (const auto &[name, args, error] : cases) {
    auto responder = std::make_shared<FakeResponder>();
    auto call = test_support::make_call(name, args, responder);
    ASSERT_TRUE(quennivar::command_dispatcher(call)) << name;
    auto answer = responder->wait();
    ASSERT_TRUE(answer.has_value()) << name;
    EXPECT_EQ(answer->error, error);
  }
  EXPECT_TRUE(fs::is_empty(dir_));
}

// 2000 appends are dispatched without waiting, with lines of varying length: i % 97 'v's, so 0 to
// 96. Append answers on the calling thread, so each one finishes before the next is dispatched.
// The file must equal the lines joined in order, with no interleaving or loss.
TEST_F(Dispatcher, AppendsLandWholeInArrivalOrder) {
  const fs::path file = dir_ / "run.csv";
  std::string expected;
  for (int i = 0; i < 2000; ++i) {
    std::string line = std::to_string(i);
    line.append(",").append(std::string(static_cast<std::size_t>(i % 97), 'v')).append("\n");
    expected += line;
    auto call =
        test_support::make_call("append_text_file", {{"path", file.string()}, {"content", line}},
                                std::make_shared<FakeResponder>());
    ASSERT_TRUE(quennivar::command_dispatcher(call));
  }
  std::ifstream in(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), expected);
}

} // namespace
