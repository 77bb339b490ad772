/*
 * Checks the AppContext that build_app_context returns: which optional fields are set, the size of
 * the default window icon, that the given asset table is carried through by reference to the
 * caller's entries, and that two builds agree on config, package information, checker and icon
 * buffer.
 */
#include <gtest/gtest.h>

#include "manifest/build_app_context.h"

namespace {

shell::AppContext build() { return manifest::build_app_context(shell::AssetTable({}, {}, {})); }

TEST(AppContext, HoldsTheFieldsInTheirFixedForm) {
  const shell::AppContext ctx = build();
  EXPECT_FALSE(ctx.app_icon.has_value());
  EXPECT_FALSE(ctx.startup_scripts.has_value());
  ASSERT_TRUE(ctx.default_window_icon.has_value());
  EXPECT_EQ(ctx.default_window_icon->width, 32u);
  EXPECT_EQ(ctx.default_window_icon->height, 32u);
  // 32 by 32 pixels at 4 bytes each is 4096 bytes.
  EXPECT_EQ(ctx.default_window_icon->rgba.size(), 4096u);
  ASSERT_NE(ctx.assets, nullptr);
}

TEST(AppContext, CarriesTheAssetTableItWasGiven) {
  static const unsigned char bytes[] = {0x8b, 0x00, 0x80, 0x68, 0x69, 0x03}; // "hi"
  const shell::Asset files[] = {{"/index.html", bytes, sizeof bytes}};
  const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable(files, {}, {}));
  ASSERT_EQ(ctx.assets->list().size(), 1u);
  // Compares pointers: the table lists the caller's array itself, so files must outlive ctx.
  EXPECT_EQ(ctx.assets->list().data(), files);
  EXPECT_EQ(ctx.assets->get("/index.html"), std::optional<std::string>("hi"));
}

TEST(AppContext, TwoBuildsAreEqual) {
  const shell::AppContext a = build();
  const shell::AppContext b = build();
  EXPECT_EQ(a.config, b.config);
  EXPECT_EQ(a.package_info, b.package_info);
  EXPECT_EQ(a.checker, b.checker);
  // Equal data pointers mean both builds share one pixel buffer rather than each holding its own.
  EXPECT_EQ(a.default_window_icon->rgba.data(), b.default_window_icon->rgba.data());
}

} // namespace
