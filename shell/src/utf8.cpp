#include "shell/utf8.h"

#include <cstdint>
#include <cstring>

namespace shell {
namespace {

// Length of the valid UTF-8 sequence at the start of `s`, or the length of
// the maximal invalid subpart (at least 1) negated: each such subpart becomes
// one U+FFFD, as the Unicode standard recommends.
int utf8_sequence(std::string_view s) {
  auto b0 = static_cast<unsigned char>(s[0]);
  if (b0 < 0x80) {
    return 1;
  }
  int need;
  unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    if (b0 == 0xE0) {
      lo = 0xA0; // no overlongs
    } else if (b0 == 0xED) {
      hi = 0x9F; // no surrogates
    }
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    if (b0 == 0xF0) {
      lo = 0x90;
    } else if (b0 == 0xF4) {
      hi = 0x8F; // nothing above U+10FFFF
    }
  } else {
    return -1;
  }
  for (int i = 1; i <= need; ++i) {
    if (static_cast<std::size_t>(i) >= s.size()) {
      return -i;
    }
    auto b = static_cast<unsigned char>(s[static_cast<std::size_t>(i)]);
    if (i == 1 ? (b < lo || b > hi) : (b < 0x80 || b > 0xBF)) {
      return -i;
    }
  }
  return need + 1;
}

} // namespace

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    // Most files are mostly ASCII: skip it eight bytes at a time.
    while (bytes.size() >= 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data(), 8);
      if (word & 0x8080808080808080ULL) {
        break;
      }
      bytes.remove_prefix(8);
    }
    if (bytes.empty()) {
      break;
    }
    const int n = utf8_sequence(bytes);
    if (n < 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const int n = utf8_sequence(rest);
    const auto length = static_cast<std::size_t>(n > 0 ? n : -n);
    if (n > 0) {
      out.append(rest.substr(0, length));
    } else {
      out += "\xEF\xBF\xBD";
    }
    rest.remove_prefix(length);
  }
  return out;
}

Utf8Char first_utf8_char(std::string_view bytes) {
  const int n = utf8_sequence(bytes);
  if (n < 0)
    return {0, static_cast<std::size_t>(-n), false};
  const auto lead = static_cast<unsigned char>(bytes[0]);
  // The lead byte keeps 7, 5, 4 or 3 value bits for lengths 1 to 4.
  char32_t code_point = n == 1 ? lead : lead & (0x7Fu >> n);
  for (int i = 1; i < n; ++i)
    code_point = (code_point << 6) |
                 (static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]) & 0x3Fu);
  return {code_point, static_cast<std::size_t>(n), true};
}

} // namespace shell
