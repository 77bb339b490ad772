#pragma once
// The text form of a system error as the page receives it.
#include <string>

namespace quennivar {

// "<the system's message, trailing white space removed> (os error <code>)"
std::string os_error_text(int code);

} // namespace quennivar
