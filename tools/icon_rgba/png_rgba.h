#pragma once
// Decodes a PNG image into RGBA rows (four bytes a pixel, top row first, no
// padding). Shared by the icon generator and the tests that check its output.
#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace icon_rgba {

struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<unsigned char> pixels;
};

inline std::optional<RgbaImage> decode_png(const std::string &bytes) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
    return std::nullopt;
  image.format = PNG_FORMAT_RGBA;
  RgbaImage out;
  out.width = image.width;
  out.height = image.height;
  out.pixels.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return std::nullopt;
  }
  return out;
}

} // namespace icon_rgba
