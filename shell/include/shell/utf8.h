#pragma once
// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF, no
// truncated sequences). A NUL byte is a valid character.
#include <cstddef>
#include <string>
#include <string_view>

namespace shell {

bool is_valid_utf8(std::string_view bytes);

// The text with each maximal invalid subpart replaced by one U+FFFD, as the
// Unicode standard recommends.
std::string to_valid_utf8(std::string_view bytes);

// The character that starts `bytes` (which must not be empty): its code
// point and length, or, when no valid sequence starts there, `valid` false
// and the length of the maximal invalid subpart.
struct Utf8Char {
  char32_t code_point;
  std::size_t length;
  bool valid;
};
Utf8Char first_utf8_char(std::string_view bytes);

} // namespace shell
