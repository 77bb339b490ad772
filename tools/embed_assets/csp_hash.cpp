/*
 * Computes a content-security hash source: the input bytes are hashed with GLib's SHA-256, and the
 * 32-byte digest is Base64-encoded and wrapped as 'sha256-…'.
 */
#include "csp_hash.h"

#include <memory>

#include <glib.h>

namespace embed {

std::array<std::uint8_t, 32> sha256(std::string_view bytes) {
  const std::unique_ptr<GChecksum, decltype(&g_checksum_free)> checksum(
      g_checksum_new(G_CHECKSUM_SHA256), &g_checksum_free);
  // GChecksum takes a signed length: feed very large inputs in parts.
  constexpr std::size_t kPart = 1 << 30;
  // For example, a 3 GiB input is fed as three 1 GiB updates, and an empty input skips the loop
  // and yields the digest of no bytes.
  for (std::size_t at = 0; at < bytes.size(); at += kPart) {
    const std::string_view part = bytes.substr(at, kPart);
    g_checksum_update(checksum.get(), reinterpret_cast<const guchar *>(part.data()),
                      static_cast<gssize>(part.size()));
  }
  std::array<std::uint8_t, 32> digest{};
  // The length is in/out: it tells GLib the buffer holds 32 bytes, which is exactly a SHA-256
  // digest.
  gsize length = digest.size();
  g_checksum_get_digest(checksum.get(), digest.data(), &length);
  return digest;
}

std::string base64(std::string_view bytes) {
  const std::unique_ptr<gchar, decltype(&g_free)> encoded(
      g_base64_encode(reinterpret_cast<const guchar *>(bytes.data()), bytes.size()), &g_free);
  // The string is copied out here, before the unique_ptr frees GLib's buffer when the function
  // returns.
  return encoded.get();
}

std::string csp_hash_source(std::string_view bytes) {
  const auto digest = sha256(bytes);
  return "'sha256-" +
         base64(std::string_view(reinterpret_cast<const char *>(digest.data()), digest.size())) +
         "'";
}

} // namespace embed
