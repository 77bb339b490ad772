#include "shell/asset_table.h"
#include "shell/utf8.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include <brotli/decode.h>

namespace shell {

const Asset *AssetTable::find(std::string_view key) const {
  // Thirteen entries: a scan that first compares lengths costs no more than a
  // hash, and works for any table a caller builds.
  for (const Asset &asset : files_) {
    if (asset.key.size() == key.size() && asset.key == key) {
      return &asset;
    }
  }
  return nullptr;
}

std::optional<std::string> AssetTable::get(std::string_view key) const {
  const Asset *asset = find(key);
  if (asset == nullptr) {
    return std::nullopt;
  }
  return brotli_decode(asset->data, asset->size);
}

std::vector<CspHashSource> AssetTable::csp_hashes(std::string_view page_key) const {
  std::vector<CspHashSource> out(global_.begin(), global_.end());
  for (const PageHashSources &page : per_page_) {
    if (page.key == page_key) {
      out.insert(out.end(), page.sources.begin(), page.sources.end());
    }
  }
  return out;
}

std::optional<std::string> brotli_decode(const unsigned char *data, std::size_t size) {
  std::unique_ptr<BrotliDecoderState, decltype(&BrotliDecoderDestroyInstance)> state(
      BrotliDecoderCreateInstance(nullptr, nullptr, nullptr), &BrotliDecoderDestroyInstance);
  if (!state) {
    throw std::bad_alloc();
  }
  std::string out;
  out.reserve(size);
  std::uint8_t chunk[16384];
  const std::uint8_t *next_in = data;
  std::size_t avail_in = size;
  for (;;) {
    std::uint8_t *next_out = chunk;
    std::size_t avail_out = sizeof chunk;
    BrotliDecoderResult result = BrotliDecoderDecompressStream(state.get(), &avail_in, &next_in,
                                                               &avail_out, &next_out, nullptr);
    out.append(reinterpret_cast<const char *>(chunk), sizeof chunk - avail_out);
    switch (result) {
    case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
      continue;
    case BROTLI_DECODER_RESULT_SUCCESS:
      // Bytes after the end of the stream mean it is not the stream we stored.
      if (avail_in != 0) {
        return std::nullopt;
      }
      return out;
    case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT: // truncated
    case BROTLI_DECODER_RESULT_ERROR:
    default:
      return std::nullopt;
    }
  }
}

namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

} // namespace

std::string percent_decode_lossy(std::string_view path) {
  std::string bytes;
  bytes.reserve(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    int hi, lo;
    if (path[i] == '%' && i + 2 < path.size() && (hi = hex_value(path[i + 1])) >= 0 &&
        (lo = hex_value(path[i + 2])) >= 0) {
      bytes += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      bytes += path[i]; // a '%' that starts no escape stays as it is
    }
  }
  return to_valid_utf8(bytes);
}

std::string_view mime_type_for(std::string_view key, std::string_view bytes) {
  static constexpr std::pair<std::string_view, std::string_view> kByExtension[] = {
      {".html", "text/html"},        {".htm", "text/html"},
      {".js", "text/javascript"},    {".mjs", "text/javascript"},
      {".css", "text/css"},          {".svg", "image/svg+xml"},
      {".json", "application/json"}, {".map", "application/json"},
      {".png", "image/png"},         {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"},       {".gif", "image/gif"},
      {".webp", "image/webp"},       {".ico", "image/vnd.microsoft.icon"},
      {".woff", "font/woff"},        {".woff2", "font/woff2"},
      {".ttf", "font/ttf"},          {".otf", "font/otf"},
      {".wasm", "application/wasm"}, {".txt", "text/plain"},
      {".xml", "application/xml"},
  };
  std::size_t dot = key.rfind('.');
  std::size_t slash = key.rfind('/');
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string ext(key.substr(dot));
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto &[extension, type] : kByExtension) {
      if (ext == extension) {
        return type;
      }
    }
  }
  // No known extension: look at the content.
  std::string_view head = bytes.substr(0, 512);
  if (head.starts_with("\x89PNG\r\n\x1a\n")) {
    return "image/png";
  }
  std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos) {
    std::string lower(head.substr(start, 64));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.starts_with("<!doctype html") || lower.starts_with("<html")) {
      return "text/html";
    }
    if (lower.starts_with("<svg") ||
        (lower.starts_with("<?xml") && head.find("<svg") != std::string_view::npos)) {
      return "image/svg+xml";
    }
  }
  if (head.find('\0') == std::string_view::npos && !head.empty()) {
    return "text/plain";
  }
  return "application/octet-stream";
}

std::optional<ServedFile> resolve_page_file(const AssetTable &table,
                                            std::string_view request_path) {
  if (request_path.ends_with('/')) {
    request_path.remove_suffix(1);
  }
  std::string path = percent_decode_lossy(request_path);
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }

  const std::string candidates[] = {"/" + path, "/" + path + ".html", "/" + path + "/index.html",
                                    "/index.html"};
  for (const std::string &key : candidates) {
    if (auto bytes = table.get(key)) {
      ServedFile file;
      file.key = key;
      file.mime_type = std::string(mime_type_for(key, *bytes));
      file.bytes = std::move(*bytes);
      return file;
    }
  }
  return std::nullopt;
}

} // namespace shell
