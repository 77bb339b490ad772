/*
 * Tests the embed hashing helpers: sha256 against fixed digests, base64 against fixed encodings,
 * and csp_hash_source, which joins the two.
 */
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "csp_hash.h"

namespace {

// Lowercase hex, high nibble first, so 32 bytes give 64 characters.
std::string hex(const std::array<std::uint8_t, 32> &digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (auto b : digest) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

TEST(CspHash, Sha256KnownVectors) {
  // The 64-byte input fills one block exactly, so its padding takes a block of its own.
  const std::pair<std::string, std::string> cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 56 bytes: the length no longer fits in the first padding block.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
      {std::string(64, 'x'), "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
  };
  for (const auto &[input, digest] : cases) {
    EXPECT_EQ(hex(embed::sha256(input)), digest) << input.size() << " bytes";
  }
}

TEST(CspHash, Base64Rfc4648Vectors) {
  // Inputs of 1, 2 and 3 bytes cover two, one and no "=" of padding. The last case needs '/' and
  // high bytes read as unsigned.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {"\xff\xfe\xfd", "//79"},
  };
  for (const auto &[input, encoded] : cases) {
    EXPECT_EQ(embed::base64(input), encoded);
  }
}

TEST(CspHash, HashSourceForm) {
  // Expects the base64 of the "abc" digest above, between "'sha256-" and "'".
  EXPECT_EQ(embed::csp_hash_source("abc"), "'sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0='");
}

} // namespace
