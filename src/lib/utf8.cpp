/*
 * Checks UTF-8 in one forward pass. ASCII is skipped in 8-byte words. Each multi-byte sequence
 * then has its lead byte, its second-byte range and its continuation bytes checked.
 */
#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace quennivar {

bool is_valid_utf8(std::string_view bytes) {
  const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
  const auto *end = p + bytes.size();
  while (p < end) {
    // Most files are mostly ASCII: skip it eight bytes at a time.
    while (end - p >= 8) {
      std::uint64_t word;
      // memcpy permits an unaligned read. Any set high bit in the word stops the fast path.
      std::memcpy(&word, p, 8);
      if (word & 0x8080808080808080ULL) {
        break;
      }
      p += 8;
    }
    if (p == end) {
      break;
    }
    unsigned char b0 = *p;
    if (b0 < 0x80) {
      ++p;
      continue;
    }
    int more;
    unsigned char lo = 0x80, hi = 0xBF; // bounds of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
      more = 1;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      more = 2;
      // E0 needs a second byte of A0 or more, so E0 80 80, an overlong U+0000, fails. ED allows at
      // most 9F, which rules out U+D800 and above.
      lo = b0 == 0xE0 ? 0xA0 : 0x80;
      hi = b0 == 0xED ? 0x9F : 0xBF;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      more = 3;
      lo = b0 == 0xF0 ? 0x90 : 0x80;
      hi = b0 == 0xF4 ? 0x8F : 0xBF;
    } else {
      return false;
    }
    // Fewer than more + 1 bytes remain. For example, E2 82 at the very end gives end - p = 2 <= 2,
    // a truncated sequence.
    if (end - p <= more) {
      return false;
    }
    if (p[1] < lo || p[1] > hi) {
      return false;
    }
    for (int i = 2; i <= more; ++i) {
      if ((p[i] & 0xC0) != 0x80) {
        return false;
      }
    }
    p += more + 1;
  }
  return true;
}

} // namespace quennivar
