// Argument reading: the exact rejection texts, and the first bad argument
// ending a command before anything is touched.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fake_responder.h"
#include "file_commands.h"
#include "temp_dir.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Builds a call with no responder, for tests that only read arguments through string_arg and never
// answer the call.
shell::Invoke call_with(const char *name, json args) {
  return test_support::make_call(name, std::move(args), nullptr);
}

TEST(StringArg, FoundTypeForms) {
  const std::pair<json, std::string> cases[] = {
      {nullptr, "unit value"},
      {true, "boolean `true`"},
      {false, "boolean `false`"},
      {5, "integer `5`"},
      {-5, "integer `-5`"},
      {json(18446744073709551615ULL), "integer `18446744073709551615`"},
      {1.5, "floating point `1.5`"},
      {-0.1, "floating point `-0.1`"},
      {1e300, "floating point `1e300`"},
      {1e-7, "floating point `1e-7`"},
      {json::parse("5.0"), "floating point `5.0`"},
      {json::array({"a"}), "sequence"},
      {json::array(), "sequence"},
      {json::object({{"a", 1}}), "map"},
  };
  for (const auto &[value, found] : cases) {
    auto result = shell::string_arg(call_with("write_text_file", {{"content", value}}), "content");
    // ASSERT leaves the test at the first value that is wrongly accepted, so error() below is
    // never called on an ok result.
    ASSERT_FALSE(result.ok()) << value;
    EXPECT_EQ(result.error(),
              "invalid args `content` for command `write_text_file`: invalid type: " + found +
                  ", expected a string");
  }
}

// The key lookup is case-sensitive, so "Path" misses "path". A body that is not an object (array,
// string, null or number) gets the same missing-key text rather than a type error.
TEST(StringArg, MissingKeyOrNoObject) {
  const std::string missing = "invalid args `path` for command `read_text_file`: command "
                              "read_text_file missing required key path";
  for (const json &args : {json::object(), json{{"Path", "x"}}, json::array({"x"}), json("path"),
                           json(nullptr), json(7)}) {
    auto result = shell::string_arg(call_with("read_text_file", args), "path");
    ASSERT_FALSE(result.ok()) << args;
    EXPECT_EQ(result.error(), missing) << args;
  }
}

// The JSON body is still an empty object here, so the key would be missing anyway. The bytes text
// is expected instead, which shows the bytes check runs before the key lookup.
TEST(StringArg, BytesPayload) {
  auto call = call_with("append_text_file", json::object());
  call.body.is_bytes = true;
  call.body.bytes = "abc";
  auto result = shell::string_arg(call, "path");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(),
            "invalid args `path` for command `append_text_file`: command append_text_file "
            "expected a value for key path but the IPC call used a bytes payload");
}

// Accepted strings come back byte for byte: empty, backslashes, CR LF, an embedded NUL (kept by
// the three-byte constructor), 1 MiB of text and a multi-byte UTF-8 sequence. The unrelated
// "other" key does not interfere.
TEST(StringArg, StringsAsTheyAre) {
  for (const std::string &text :
       std::vector<std::string>{"", "C:\\dir\\a.csv", "line\r\nnext", std::string("a\0b", 3),
                                std::string(1 << 20, 'x'), "\xF0\x9F\x98\x80"}) {
    auto result = shell::string_arg(call_with("x", {{"k", text}, {"other", 1}}), "k");
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), text);
  }
}

using CommandArgs = host_test::TempDirTest;

// Each command reads its arguments in a fixed order, path before content. The first case lacks
// path and also has a bad content, yet path is reported; the fourth has both wrong, and path again
// wins. The file must not exist after any rejection, so nothing is opened until every argument has
// been read.
TEST_F(CommandArgs, FirstBadArgumentEndsTheCommand) {
  const std::string file = (dir_ / "out.txt").string();
  struct Case {
    // A command gives no return value; it answers through the call's responder.
    void (*command)(shell::Invoke &);
    const char *name;
    json args;
    std::string error;
  };
  const Case cases[] = {
      {quennivar::append_text_file_command, "append_text_file", json{{"content", 5}},
       "invalid args `path` for command `append_text_file`: command append_text_file missing "
       "required key path"},
      {quennivar::append_text_file_command, "append_text_file", json{{"path", file}},
       "invalid args `content` for command `append_text_file`: command append_text_file missing "
       "required key content"},
      {quennivar::write_text_file_command, "write_text_file",
       json{{"path", file}, {"content", nullptr}},
       "invalid args `content` for command `write_text_file`: invalid type: unit value, expected "
       "a string"},
      {quennivar::write_text_file_command, "write_text_file", json{{"path", 1.5}, {"content", 1}},
       "invalid args `path` for command `write_text_file`: invalid type: floating point `1.5`, "
       "expected a string"},
      {quennivar::read_text_file_command, "read_text_file", json{{"path", json::array()}},
       "invalid args `path` for command `read_text_file`: invalid type: sequence, expected a "
       "string"},
  };
  for (const auto &c : cases) {
    auto answer = test_support::run_command(c.command, c.name, c.args);
    // A rejection leaves value empty and puts the text in error.
    EXPECT_FALSE(answer.value.has_value()) << c.args;
    EXPECT_EQ(answer.error, c.error);
    EXPECT_FALSE(fs::exists(file)) << "a rejected call touched the disk: " << c.args;
  }
}

// Unknown keys are skipped, as is a key that belongs to another command, such as content on a
// read. Write resolves with null on success, and read returns exactly what was written.
TEST_F(CommandArgs, ExtraKeysAreIgnored) {
  const std::string file = (dir_ / "out.txt").string();
  auto answer = test_support::run_command(
      quennivar::write_text_file_command, "write_text_file",
      json{{"path", file}, {"content", "a"}, {"append", true}, {"encoding", json::object()}});
  ASSERT_TRUE(answer.value.has_value()) << answer.error;
  EXPECT_TRUE(answer.value->is_null());
  answer = test_support::run_command(quennivar::read_text_file_command, "read_text_file",
                                     json{{"path", file}, {"content", 7}});
  ASSERT_TRUE(answer.value.has_value()) << answer.error;
  EXPECT_EQ(*answer.value, "a");
}

} // namespace
