/*
 * Tests the UTF-8 helpers for validating, repairing and reading the first character, plus how the
 * file chooser turns an extension into a glob that ignores letter case. Each case lists an input
 * and its expected results.
 */
#include <gtest/gtest.h>

#include "gtk/file_chooser.h"
#include "shell/utf8.h"

namespace {

// NUL bytes count as valid and are kept. Each bad byte is replaced on its own by EF BF BD, so the
// three-byte surrogate case yields three replacements, not one.
TEST(Utf8Text, KeepsNulAndReplacesBadBytes) {
  using namespace std::string_literals;
  struct Case {
    std::string in;
    bool valid;
    std::string out;
  };
  const Case cases[] = {
      {"", true, ""},
      {"plain", true, "plain"},
      {"a\0b"s, true, "a\0b"s},
      {"\xC3\xA9\0\xE2\x82\xAC"s, true, "\xC3\xA9\0\xE2\x82\xAC"s},
      {"a\xFF"
       "b",
       false,
       "a\xEF\xBF\xBD"
       "b"},
      {"\0\xC3"s, false, "\0\xEF\xBF\xBD"s},
      {"\xED\xA0\x80", false, "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(shell::is_valid_utf8(c.in), c.valid) << c.in;
    EXPECT_EQ(shell::to_valid_utf8(c.in), c.out) << c.in;
  }
}

TEST(Utf8Text, FirstCharacter) {
  struct Case {
    std::string in;
    char32_t code_point; // 0 when invalid
    std::size_t length;
  };
  // For invalid input, length is the number of bytes to skip: a truncated two-byte start reports
  // 2, while an overlong or surrogate start rejects at its first byte and reports 1.
  const Case cases[] = {
      {"a", U'a', 1},
      {"\xC3\xA9x", 0xE9, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"\xFF", 0, 1},
      {"\xE2\x82", 0, 2},
      {"\xC0\x80", 0, 1},     // overlong
      {"\xED\xA0\x80", 0, 1}, // surrogate
  };
  for (const auto &c : cases) {
    const auto got = shell::first_utf8_char(c.in);
    EXPECT_EQ(got.valid, c.code_point != 0) << c.in;
    EXPECT_EQ(got.length, c.length) << c.in;
    if (got.valid) {
      EXPECT_EQ(got.code_point, c.code_point) << c.in;
    }
  }
}

// Each letter becomes a two-case bracket class, while dots and digits stay as they are. A lone "*"
// stays "*", but a '*' inside an extension becomes "[*]" so it matches only a literal asterisk.
TEST(FileChooserPattern, AnyLetterCase) {
  const std::pair<std::string, std::string> cases[] = {
      {"*", "*"},
      {"csv", "*.[cC][sS][vV]"},
      {"JSON", "*.[jJ][sS][oO][nN]"},
      {"tar.gz", "*.[tT][aA][rR].[gG][zZ]"},
      {"mp3", "*.[mM][pP]3"},
      {"a*", "*.[aA][*]"},
  };
  for (const auto &[extension, pattern] : cases)
    EXPECT_EQ(shell::gtk::extension_pattern(extension), pattern) << extension;
}

} // namespace
