#include <gtest/gtest.h>

#include "file_chooser.h"
#include "shell/utf8.h"

namespace {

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
    EXPECT_EQ(shell::detail::extension_pattern(extension), pattern) << extension;
}

} // namespace
