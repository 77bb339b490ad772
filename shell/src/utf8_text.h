#pragma once
// Text handed to the page must be valid UTF-8; NUL characters are kept.
#include <string>
#include <string_view>

namespace shell::detail {

bool is_valid_utf8(std::string_view text);

// The text with every byte sequence that is not UTF-8 replaced by U+FFFD.
std::string to_valid_utf8(std::string_view text);

} // namespace shell::detail
