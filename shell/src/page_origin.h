#pragma once
// The origin under which the shell serves its own page.
#include <string_view>

namespace shell::detail {

inline constexpr std::string_view kPageScheme = "app";
inline constexpr std::string_view kPageOrigin = "app://localhost";

} // namespace shell::detail
