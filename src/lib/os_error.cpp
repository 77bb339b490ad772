/*
 * Formats a system error number as the text the page shows.
 */
#include "os_error.h"

#include <system_error>

namespace quennivar {

std::string os_error_text(int code) {
  std::string text = std::system_category().message(code);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                           text.back() == '\n')) {
    text.pop_back();
  }
  // For example, code 2 on Linux gives "No such file or directory (os error 2)".
  text.append(" (os error ").append(std::to_string(code)).append(")");
  return text;
}

} // namespace quennivar
