/*
 * Fills the shell configuration with the program's constants: its names, version and identifier,
 * one centred main window that loads index.html from the program's own files, the development
 * address and the packaging settings.
 */
#include "context_pieces.h"
#include "quennivar_version.h"

namespace manifest {

shell::Config built_in_config() {
  shell::Config config;
  config.product_name = "Quennivar";
  config.version = QUENNIVAR_VERSION;
  config.identifier = "com.quennivar.app";

  shell::WindowConfig window;
  window.label = "main";
  window.url = shell::WindowUrl{shell::WindowUrl::Kind::App, "index.html"};
  window.title = "Quennivar";
  window.width = 780;
  window.height = 620;
  // The minimum size equals the default size, so the window can grow but not shrink below 780 x
  // 620.
  window.min_width = 780;
  window.min_height = 620;
  window.center = true;
  config.app.windows.push_back(std::move(window));

  // If this fixed address does not parse, require ends the start-up.
  config.build.dev_url = require(shell::Url::parse("http://localhost:1420/"));
  config.build.frontend_dist = "../dist";

  config.bundle.active = true;
  config.bundle.targets = "all";
  config.bundle.icon = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                        "icons/icon.icns", "icons/icon.ico"};
  return config;
}

} // namespace manifest
