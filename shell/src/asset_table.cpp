#include "shell/asset_table.h"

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

} // namespace shell
