/*
 * Turns a page request path into a file from the asset table, together with the MIME type it is
 * served under. resolve_page_file trims, percent-decodes and roots the path, then tries a fixed
 * list of candidate keys in order and stops at the first one the table holds. mime_type_for judges
 * first by the matched key's extension and, when that is unknown, by sniffing the first bytes of
 * the content.
 */
#include "shell/page_file.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace shell {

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
  // An extension counts only when the last dot follows the last slash, so "/v1.2/readme" has none
  // and its content decides.
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
    std::string ext(key.substr(dot));
    // The extension is lowercased so that ".PNG" matches ".png".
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
  // The PNG signature identifies an image even without an extension.
  if (head.starts_with("\x89PNG\r\n\x1a\n")) {
    return "image/png";
  }
  // Leading whitespace is skipped, then up to 64 bytes are lowercased for the markup checks.
  std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start != std::string_view::npos) {
    std::string lower(head.substr(start, 64));
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.starts_with("<!doctype html") || lower.starts_with("<html")) {
      return "text/html";
    }
    // An XML prolog counts as SVG only when "<svg" appears somewhere in the first 512 bytes.
    if (lower.starts_with("<svg") ||
        (lower.starts_with("<?xml") && head.find("<svg") != std::string_view::npos)) {
      return "image/svg+xml";
    }
  }
  // A non-empty head with no NUL byte passes as text; an empty file ends as
  // application/octet-stream.
  if (head.find('\0') == std::string_view::npos && !head.empty()) {
    return "text/plain";
  }
  return "application/octet-stream";
}

std::optional<ServedFile> resolve_page_file(const AssetTable &table,
                                            std::string_view request_path) {
  // Only one trailing slash is removed: "/docs/" becomes "/docs".
  if (request_path.ends_with('/')) {
    request_path.remove_suffix(1);
  }
  std::string path = percent_decode_lossy(request_path);
  // An empty path means the root page, and a leading slash is dropped so the candidates below
  // never start with two slashes.
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }

  // The candidates are tried in order. For "docs" they are "/docs", "/docs.html",
  // "/docs/index.html" and finally "/index.html", so a path that matches nothing still gets the
  // root page when the table holds one.
  const std::string candidates[] = {"/" + path, "/" + path + ".html", "/" + path + "/index.html",
                                    "/index.html"};
  for (const std::string &key : candidates) {
    if (auto bytes = table.get(key)) {
      ServedFile file;
      file.key = key;
      // The type is chosen from the matched key, not from the request, and before the bytes are
      // moved out.
      file.mime_type = std::string(mime_type_for(key, *bytes));
      file.bytes = std::move(*bytes);
      return file;
    }
  }
  return std::nullopt;
}

} // namespace shell
