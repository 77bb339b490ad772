/*
 * Reads a folder tree into a sorted map from path key to file bytes, for comparison with the
 * embedded table.
 */
#pragma once
// Every file below a folder, by path key ("/" + path with "/" separators).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

inline std::map<std::string, std::string> files_by_key(const std::filesystem::path &root) {
  std::map<std::string, std::string> files;
  for (const auto &entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) {
      // Binary mode keeps the bytes unchanged.
      std::ifstream in(entry.path(), std::ios::binary);
      std::string key = "/";
      // root/assets/a.js becomes "/assets/a.js"; generic_string uses "/" on every platform.
      key += entry.path().lexically_relative(root).generic_string();
      files[key] = std::string(std::istreambuf_iterator<char>(in), {});
    }
  }
  return files;
}
