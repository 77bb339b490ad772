/*
 * Checks the configuration and package information that build_app_context produces from an empty
 * asset table against fixed values. One context is built on first use and shared by every test
 * here. Each section names the few values that differ from a default-constructed object. It then
 * resets those values on a copy and compares the copy to the default, so any other field that
 * drifts from its default also fails.
 */
#include <gtest/gtest.h>

#include "manifest/build_app_context.h"

namespace {

// The function-local static is built on the first call only; later calls return the same const
// object.
const shell::AppContext &context() {
  static const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  return ctx;
}

TEST(BuiltInConfig, ProductAndMainWindow) {
  const shell::Config &c = context().config;
  EXPECT_EQ(c.product_name, "Quennivar");
  EXPECT_EQ(c.version, "1.0.0");
  EXPECT_EQ(c.identifier, "com.quennivar.app");
  EXPECT_FALSE(c.schema.has_value());
  EXPECT_FALSE(c.main_binary_name.has_value());
  EXPECT_TRUE(c.facilities.empty());
  ASSERT_EQ(c.app.windows.size(), 1u);

  // The six values that differ from the shell's defaults, and the label;
  // everything else is the default window.
  shell::WindowConfig expected;
  expected.label = "main";
  expected.url = shell::WindowUrl{shell::WindowUrl::Kind::App, "index.html"};
  expected.title = "Quennivar";
  expected.width = 780;
  expected.height = 620;
  expected.min_width = 780;
  expected.min_height = 620;
  expected.center = true;
  EXPECT_EQ(c.app.windows[0], expected);

  // Pins the shell's own window defaults that the comparison above relies on, so a change to them
  // shows up here rather than silently matching.
  const shell::WindowConfig defaults;
  EXPECT_NE(defaults.title, "Quennivar");
  EXPECT_EQ(defaults.width, 800);
  EXPECT_EQ(defaults.height, 600);
  EXPECT_FALSE(defaults.min_width.has_value());
  EXPECT_FALSE(defaults.center);
  EXPECT_TRUE(defaults.create && defaults.resizable && defaults.visible && defaults.focus &&
              defaults.decorations && defaults.shadow && defaults.allow_link_preview);
  EXPECT_FALSE(defaults.max_width.has_value() || defaults.x.has_value() || defaults.devtools);
  EXPECT_EQ(defaults.scroll_bar_style, shell::ScrollBarStyle::Default);
}

TEST(BuiltInConfig, SecurityBuildAndPackaging) {
  const shell::Config &c = context().config;
  EXPECT_EQ(c.app.security, shell::SecurityConfig{});
  EXPECT_FALSE(c.app.security.csp.has_value());
  EXPECT_TRUE(c.app.security.headers.empty());
  EXPECT_TRUE(c.app.security.capabilities.empty());
  EXPECT_EQ(c.app.security.pattern, shell::SecurityConfig::Pattern::Brownfield);
  EXPECT_FALSE(c.app.tray_icon.has_value());
  EXPECT_FALSE(c.app.macos_private_api || c.app.with_global_api || c.app.enable_gtk_app_id);

  ASSERT_TRUE(c.build.dev_url.has_value());
  EXPECT_EQ(c.build.dev_url->to_string(), "http://localhost:1420/");
  EXPECT_EQ(c.build.frontend_dist, "../dist");
  // Clears the two checked fields on a copy; everything left must equal a default BuildConfig.
  shell::BuildConfig rest = c.build;
  rest.dev_url.reset();
  rest.frontend_dist.reset();
  EXPECT_EQ(rest, shell::BuildConfig{});

  EXPECT_TRUE(c.bundle.active);
  EXPECT_EQ(c.bundle.targets, "all");
  const std::vector<std::string> icons = {"icons/32x32.png", "icons/128x128.png",
                                          "icons/128x128@2x.png", "icons/icon.icns",
                                          "icons/icon.ico"};
  EXPECT_EQ(c.bundle.icon, icons);
  // Since targets is left as "all" and then compared with a default BundleConfig, the default must
  // also be "all", with active false and no icons.
  shell::BundleConfig bundle = c.bundle;
  bundle.active = false;
  bundle.icon.clear();
  EXPECT_EQ(bundle, shell::BundleConfig{});
}

TEST(PackageInfo, NameVersionAndTexts) {
  const shell::PackageInfo &p = context().package_info;
  EXPECT_EQ(p.name, "Quennivar");
  // Ties the package name to the product name so the two cannot drift apart.
  EXPECT_EQ(p.name, context().config.product_name);
  // With both trailing string parts empty, the version prints as plain 1.0.0.
  EXPECT_EQ(p.version, (shell::Semver{1, 0, 0, "", ""}));
  EXPECT_EQ(p.version.to_string(), "1.0.0");
  EXPECT_EQ(p.authors, "Kestrovane");
  EXPECT_EQ(p.description, "Plovashing API data into local DB");
  EXPECT_EQ(p.package_name, "quennivar");
}

} // namespace
