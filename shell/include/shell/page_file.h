#pragma once
// Answering the web view's request for a page file from the asset table.
#include <optional>
#include <string>
#include <string_view>

#include "shell/asset_table.h"

namespace shell {

// A page file as answered to the web view.
struct ServedFile {
  std::string key;
  std::string bytes;
  std::string mime_type;
};

// Percent-decodes a request path; byte sequences that are not UTF-8 become
// U+FFFD.
std::string percent_decode_lossy(std::string_view path);
std::string_view mime_type_for(std::string_view key, std::string_view bytes);

// The lookup with its fallbacks: trailing "/", percent escapes, "index.html",
// "<path>.html", "<path>/index.html", and last the entry document.
std::optional<ServedFile> resolve_page_file(const AssetTable &table, std::string_view request_path);

} // namespace shell
