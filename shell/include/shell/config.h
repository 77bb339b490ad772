#pragma once
// The shell's configuration record: product data, the windows it creates at
// start-up, security, build and packaging settings. A program fills it with
// its own constants; the shell reads it once when the application starts.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/url.h"

namespace shell {

enum class TitleBarStyle { Visible, Transparent, Overlay };
enum class ScrollBarStyle { Default, FluentOverlay };
enum class Theme { Light, Dark };

// Where a window's page comes from.
struct WindowUrl {
  enum class Kind { App, External } kind = Kind::App;
  std::string value = "index.html";
  bool operator==(const WindowUrl &) const = default;
};

// Every window setting a program can state. The GTK backend applies the
// label, address, size, position and size limits, frame (title, decorations,
// resizable, closable, stacking, task bar, workspaces, maximised, full
// screen), focus, visibility, user agent, developer tools, the JavaScript
// switch, background colour and drop handling; the other fields are kept as
// data but not applied on this platform.
struct WindowConfig {
  std::string label = "main";
  bool create = true;
  WindowUrl url;
  std::optional<std::string> user_agent;
  bool drag_drop_enabled = true;
  bool center = false;
  std::optional<double> x, y;
  double width = 800;
  double height = 600;
  std::optional<double> min_width, min_height, max_width, max_height;
  std::optional<bool> prevent_overflow;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  std::string title = "Shell App";
  bool fullscreen = false;
  bool focus = true;
  bool focusable = true;
  bool transparent = false;
  bool maximized = false;
  bool visible = true;
  bool decorations = true;
  bool always_on_bottom = false;
  bool always_on_top = false;
  bool visible_on_all_workspaces = false;
  bool content_protected = false;
  bool skip_taskbar = false;
  std::optional<std::string> window_classname;
  std::optional<Theme> theme;
  TitleBarStyle title_bar_style = TitleBarStyle::Visible;
  std::optional<std::string> traffic_light_position;
  bool hidden_title = false;
  bool accept_first_mouse = false;
  std::optional<std::string> tabbing_identifier;
  std::optional<std::string> additional_browser_args;
  bool shadow = true;
  std::optional<std::string> window_effects;
  bool incognito = false;
  std::optional<std::string> parent;
  std::optional<std::string> proxy_url;
  bool zoom_hotkeys_enabled = false;
  bool browser_extensions_enabled = false;
  bool use_https_scheme = false;
  std::optional<bool> devtools;
  std::optional<std::string> background_color;
  std::optional<bool> background_throttling;
  bool javascript_disabled = false;
  bool allow_link_preview = true;
  bool disable_input_accessory_view = false;
  std::optional<std::string> data_directory;
  std::optional<std::string> data_store_identifier;
  ScrollBarStyle scroll_bar_style = ScrollBarStyle::Default;
  bool operator==(const WindowConfig &) const = default;
};

// Of the security settings the shell applies only the extra response
// headers when it serves the page; the others are kept as data.
struct SecurityConfig {
  std::optional<std::string> csp;
  std::optional<std::string> dev_csp;
  bool freeze_prototype = false;
  bool dangerous_disable_asset_csp_modification = false;
  bool asset_protocol_enabled = false;
  std::vector<std::string> asset_protocol_scope;
  std::map<std::string, std::string> headers; // extra response headers
  std::vector<std::string> capabilities;
  enum class Pattern { Brownfield, Isolation } pattern = Pattern::Brownfield;
  bool operator==(const SecurityConfig &) const = default;
};

// The windows and security are applied; the tray icon and the three switches
// are kept as data.
struct AppConfig {
  std::vector<WindowConfig> windows;
  SecurityConfig security;
  std::optional<std::string> tray_icon;
  bool macos_private_api = false;
  bool with_global_api = false;
  bool enable_gtk_app_id = false;
  bool operator==(const AppConfig &) const = default;
};

// Build and packaging settings: data of the program that no code reads at
// run time.
struct BuildConfig {
  std::optional<std::string> runner;
  std::optional<Url> dev_url;
  std::optional<std::string> frontend_dist;
  std::optional<std::string> before_dev_command, before_build_command, before_bundle_command;
  std::vector<std::string> features;
  std::vector<std::string> additional_watch_folders;
  bool remove_unused_commands = false;
  bool operator==(const BuildConfig &) const = default;
};

struct BundleConfig {
  bool active = false;
  std::string targets = "all";
  std::vector<std::string> icon;
  std::optional<std::string> publisher, homepage, copyright, license, license_file, category,
      short_description, long_description;
  std::vector<std::string> resources, file_associations, external_bin;
  bool create_updater_artifacts = false;
  bool use_local_tools_dir = false;
  nlohmann::json windows = nlohmann::json::object();
  nlohmann::json linux = nlohmann::json::object();
  nlohmann::json macos = nlohmann::json::object();
  nlohmann::json ios = nlohmann::json::object();
  nlohmann::json android = nlohmann::json::object();
  bool operator==(const BundleConfig &) const = default;
};

struct Config {
  std::optional<std::string> schema;
  std::string product_name;
  std::optional<std::string> main_binary_name;
  std::string version;
  std::string identifier;
  AppConfig app;
  BuildConfig build;
  BundleConfig bundle;
  std::map<std::string, nlohmann::json> facilities; // settings by facility name
  bool operator==(const Config &) const = default;
};

} // namespace shell
