#pragma once
// The permission data files under manifest/, embedded at build time.
#include <span>
#include <string_view>

namespace manifest {

struct DataFile {
  std::string_view path; // "permissions/fs.json", "capabilities/main.json"
  std::string_view text;
};

// In file-name order within each folder.
std::span<const DataFile> permission_data_files();

} // namespace manifest
