#pragma once
// Reading the committed icon files in tests.
#include <fstream>
#include <sstream>
#include <string>

namespace manifest_test {

inline std::string read_file(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string icon_file(const std::string &name) {
  return read_file(std::string(QUENNIVAR_ICONS_DIR) + "/" + name);
}

} // namespace manifest_test
