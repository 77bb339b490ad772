/*
 * Decodes %XX escapes in a path into raw bytes, keeping malformed escapes as typed, then passes
 * the bytes through to_valid_utf8.
 */
#include "hex_digit.h"
#include "shell/page_file.h"
#include "shell/utf8.h"

namespace shell {

std::string percent_decode_lossy(std::string_view path) {
  std::string bytes;
  bytes.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    int hi, lo;
    if (path[i] == '%' && i + 2 < path.size() && (hi = detail::hex_digit_value(path[i + 1])) >= 0 &&
        (lo = detail::hex_digit_value(path[i + 2])) >= 0) {
      // For example, "%41" gives 4*16+1 = 65, an 'A'.
      bytes += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      bytes += path[i]; // a '%' that starts no escape stays as it is
    }
  }
  return to_valid_utf8(bytes);
}

} // namespace shell
