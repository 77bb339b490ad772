/*
 * Checks the committed icon files byte by byte. Each PNG must be plain 8-bit RGBA with only
 * header, data and end chunks and fully opaque pixels. The default window icon must equal the
 * decoded 32-pixel file. The .ico and .icns packaging files must embed the same PNG bytes. Small
 * helpers read big-endian and little-endian integers from strings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "manifest/build_app_context.h"
#include "png_rgba.h"
#include "test_files.h"

namespace {

using manifest_test::icon_file;

// Reads four bytes as a big-endian number, the byte order PNG and ICNS use; each char passes
// through uint8_t first so bytes above 0x7F do not sign-extend.
std::uint32_t be32(const std::string &s, std::size_t at) {
  return (std::uint32_t(std::uint8_t(s[at])) << 24) |
         (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
         (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// 8-bit RGBA, not interlaced, only IHDR, IDAT and IEND, every pixel opaque.
void expect_plain_opaque_png(const std::string &bytes, std::uint32_t size,
                             const std::string &what) {
  // 33 bytes is the 8-byte signature plus a whole IHDR chunk: 4 length, 4 type, 13 data and 4 CRC.
  ASSERT_GT(bytes.size(), 33u) << what;
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << what;
  std::vector<std::string> chunks;
  // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, so the next starts 12
  // + length bytes on; the loop ends once fewer than 12 bytes remain.
  for (std::size_t at = 8; at + 12 <= bytes.size();) {
    const std::uint32_t length = be32(bytes, at);
    chunks.push_back(bytes.substr(at + 4, 4));
    // The first chunk's data begins at at+8: width, height, then bit depth at +16, colour type at
    // +17 (6 is RGBA) and interlace method at +20.
    if (chunks.size() == 1) {
      EXPECT_EQ(be32(bytes, at + 8), size) << what;
      EXPECT_EQ(be32(bytes, at + 12), size) << what;
      EXPECT_EQ(bytes[at + 16], 8) << what << " bit depth";
      EXPECT_EQ(bytes[at + 17], 6) << what << " colour type";
      EXPECT_EQ(bytes[at + 20], 0) << what << " interlace";
    }
    at += 12 + length;
  }
  ASSERT_GE(chunks.size(), 3u) << what;
  EXPECT_EQ(chunks.front(), "IHDR") << what;
  EXPECT_EQ(chunks.back(), "IEND") << what;
  for (std::size_t i = 1; i + 1 < chunks.size(); ++i)
    EXPECT_EQ(chunks[i], "IDAT") << what;

  const auto image = icon_rgba::decode_png(bytes);
  ASSERT_TRUE(image.has_value()) << what;
  // Starting at 3 and stepping by 4 visits each pixel's alpha byte.
  for (std::size_t i = 3; i < image->pixels.size(); i += 4)
    ASSERT_EQ(image->pixels[i], 255) << what << " pixel " << i / 4;
}

TEST(Icons, AreOpaquePlainRgbaPngs) {
  const struct {
    const char *name;
    std::uint32_t size;
  } files[] = {{"16x16.png", 16},    {"24x24.png", 24},      {"32x32.png", 32},
               {"48x48.png", 48},    {"64x64.png", 64},      {"256x256.png", 256},
               {"128x128.png", 128}, {"128x128@2x.png", 256}};
  for (const auto &f : files)
    expect_plain_opaque_png(icon_file(f.name), f.size, f.name);
}

TEST(Icons, DefaultWindowIconIsTheDecoded32PixelImage) {
  const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  const auto image = icon_rgba::decode_png(icon_file("32x32.png"));
  ASSERT_TRUE(image.has_value());
  const shell::Image &icon = *ctx.default_window_icon;
  ASSERT_EQ(icon.rgba.size(), 4096u);
  EXPECT_EQ(std::vector<unsigned char>(icon.rgba.begin(), icon.rgba.end()), image->pixels);
}

// Two bytes, low first, as the ICO header and directory store them.
std::uint16_t le16(const std::string &s, std::size_t at) {
  return std::uint16_t(std::uint8_t(s[at]) | (std::uint8_t(s[at + 1]) << 8));
}

TEST(Icons, PackagingFilesHoldTheSameImages) {
  const std::string ico = icon_file("icon.ico");
  // A 6-byte header plus six 16-byte directory entries.
  ASSERT_GE(ico.size(), 6u + 16 * 6);
  // Reserved 0, type 1 for an icon, and a count of six images.
  EXPECT_EQ(le16(ico, 0), 0);
  EXPECT_EQ(le16(ico, 2), 1);
  ASSERT_EQ(le16(ico, 4), 6);
  // The order the directory must list them in: 32 first, then ascending.
  const std::uint32_t sizes[] = {32, 16, 24, 48, 64, 256};
  for (int i = 0; i < 6; ++i) {
    const std::size_t e = 6 + 16 * std::size_t(i);
    // Image size and file offset are 32-bit little-endian fields at entry offsets 8 and 12, read
    // here as two halves.
    const std::uint32_t length = le16(ico, e + 8) | (std::uint32_t(le16(ico, e + 10)) << 16);
    const std::uint32_t offset = le16(ico, e + 12) | (std::uint32_t(le16(ico, e + 14)) << 16);
    const std::string name = std::to_string(sizes[i]) + "x" + std::to_string(sizes[i]) + ".png";
    // A width byte cannot hold 256, so the format stores 0 for it.
    EXPECT_EQ(std::uint8_t(ico[e]), sizes[i] == 256 ? 0 : sizes[i]) << name;
    EXPECT_EQ(ico.substr(offset, length), icon_file(name)) << name;
  }
  const std::string icns = icon_file("icon.icns");
  ASSERT_GE(icns.size(), 8u);
  EXPECT_EQ(icns.substr(0, 4), "icns");
  // After the magic comes the whole file's length, big-endian.
  EXPECT_EQ(be32(icns, 4), icns.size());
  // Only requires that the 128-pixel PNG appears somewhere in the file.
  EXPECT_NE(icns.find(icon_file("128x128.png")), std::string::npos);
}

} // namespace
