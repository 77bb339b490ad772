#pragma once
// SHA-256 and standard Base64 (RFC 4648, with padding), both GLib's: what a
// content-security hash source is made of.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace embed {

std::array<std::uint8_t, 32> sha256(std::string_view bytes);
std::string base64(std::string_view bytes);

// "'sha256-" + Base64(SHA-256(bytes)) + "'"
std::string csp_hash_source(std::string_view bytes);

} // namespace embed
