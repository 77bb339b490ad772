#pragma once
// Everything the shell needs to know about a program, fixed at build time and
// handed over whole when the application runs.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "shell/acl.h"
#include "shell/asset_table.h"
#include "shell/config.h"
#include "shell/semver.h"

namespace shell {

// The shell reports the name and version (to an automation session); the
// authors, description and package name are the program's data, unread here.
struct PackageInfo {
  std::string name;
  Semver version;
  std::string_view authors;
  std::string_view description;
  std::string_view package_name;
  bool operator==(const PackageInfo &) const = default;
};

struct Image {
  std::span<const unsigned char> rgba; // referenced in place, never copied
  std::uint32_t width = 0;
  std::uint32_t height = 0;
};

// The shell applies the configuration, the default window icon, the checker,
// the asset table and the start-up scripts; the application icon has no use
// on this platform (windows show the default window icon) and is kept as
// data.
struct AppContext {
  Config config;
  PackageInfo package_info;
  std::optional<std::vector<unsigned char>> app_icon;
  std::optional<Image> default_window_icon;
  CommandAccessChecker checker;
  std::unique_ptr<AssetTable> assets;
  std::optional<std::vector<std::string_view>> startup_scripts;
};

} // namespace shell
