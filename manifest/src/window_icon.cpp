#include "context_pieces.h"
#include "window_icon_rgba.h"

namespace manifest {

static_assert(window_icon::kIconWidth == 32 && window_icon::kIconHeight == 32);
static_assert(sizeof window_icon::kIconRgba == 32 * 32 * 4);

// Refers to the pixels where the program stores them.
shell::Image default_window_icon() {
  return shell::Image{window_icon::kIconRgba, window_icon::kIconWidth, window_icon::kIconHeight};
}

} // namespace manifest
