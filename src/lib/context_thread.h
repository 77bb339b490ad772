#pragma once
// The thread on which the application context is built: an 8 MiB stack,
// since the builder makes thousands of values, and a name of its own for
// fatal-error reports.
#include <string_view>

#include "startup.h"

namespace quennivar {

inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;
inline constexpr std::string_view kContextThreadName = "generated context: being created";
static_assert(kContextThreadName.size() == 32);

// Builds the context from `assets` on the context thread and waits for it.
// A thread that cannot be created is a fatal error on the calling thread; a
// builder that fails ends the process with exit code 101 at once.
shell::AppContext build_context_on_thread(const StartupSeams &seams, shell::AssetTable assets);

} // namespace quennivar
