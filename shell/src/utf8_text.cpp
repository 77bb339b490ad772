#include "utf8_text.h"

#include <glib.h>

namespace shell::detail {

// GLib's validators stop at a NUL byte, which is a valid character here, so
// the text is taken one NUL-free run at a time.
bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const auto nul = text.find('\0');
    const auto run = text.substr(0, nul);
    if (!g_utf8_validate(run.data(), static_cast<gssize>(run.size()), nullptr))
      return false;
    if (nul == std::string_view::npos)
      break;
    text.remove_prefix(nul + 1);
  }
  return true;
}

std::string to_valid_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (true) {
    const auto nul = text.find('\0');
    const auto run = text.substr(0, nul);
    gchar *valid = g_utf8_make_valid(run.data(), static_cast<gssize>(run.size()));
    out += valid;
    g_free(valid);
    if (nul == std::string_view::npos)
      break;
    out += '\0';
    text.remove_prefix(nul + 1);
  }
  return out;
}

} // namespace shell::detail
