#pragma once
// The page's files, stored compressed (one brotli stream each) in constant
// data generated at build time. Nothing is decoded until it is asked for.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct Asset {
  std::string_view key; // "/index.html", "/assets/index-XXXX.js", ...
  const unsigned char *data;
  std::size_t size;
};

enum class CspKind { Script, Style };

struct CspHashSource {
  CspKind kind;
  std::string_view text; // "'sha256-<base64>'"
  bool operator==(const CspHashSource &) const = default;
};

struct PageHashSources {
  std::string_view key;
  std::span<const CspHashSource> sources;
};

class AssetTable {
public:
  AssetTable(std::span<const Asset> files, std::span<const CspHashSource> global,
             std::span<const PageHashSources> per_page)
      : files_(files), global_(global), per_page_(per_page) {}

  // The four operations the shell uses.
  void setup() const {}
  // Decodes the stream under the key; a missing key or a stream that does
  // not decode gives nothing.
  std::optional<std::string> get(std::string_view key) const;
  std::span<const Asset> list() const { return files_; }
  std::vector<CspHashSource> csp_hashes(std::string_view page_key) const;

  const Asset *find(std::string_view key) const;

private:
  std::span<const Asset> files_;
  std::span<const CspHashSource> global_;
  std::span<const PageHashSources> per_page_;
};

// Decodes one brotli stream; nothing when it is not a valid, complete stream.
std::optional<std::string> brotli_decode(const unsigned char *data, std::size_t size);

} // namespace shell
