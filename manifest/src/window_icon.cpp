#include <array>

#include "parts.h"

namespace manifest {
namespace {

constexpr std::array<unsigned char, 32 * 32 * 4> make_placeholder() {
  std::array<unsigned char, 32 * 32 * 4> px{};
  for (std::size_t i = 0; i < 32 * 32; ++i) {
    px[i * 4 + 0] = 0x4c;
    px[i * 4 + 1] = 0x1d;
    px[i * 4 + 2] = 0x95;
    px[i * 4 + 3] = 0xff;
  }
  return px;
}
constexpr auto kPixels = make_placeholder();

} // namespace

shell::Image default_window_icon() { return shell::Image{kPixels, 32, 32}; }

} // namespace manifest
