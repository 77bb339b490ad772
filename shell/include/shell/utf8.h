#pragma once
// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF, no
// truncated sequences). A NUL byte is a valid character.
#include <string>
#include <string_view>

namespace shell {

bool is_valid_utf8(std::string_view bytes);

// The text with each maximal invalid subpart replaced by one U+FFFD, as the
// Unicode standard recommends.
std::string to_valid_utf8(std::string_view bytes);

} // namespace shell
