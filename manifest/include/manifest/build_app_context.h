#pragma once
// The application context of this program: its built-in configuration,
// package information, window icon and permission grants, all fixed at build
// time, together with the embedded page files.
#include "shell/asset_table.h"
#include "shell/context.h"

namespace manifest {

// Builds the whole context afresh. Reads no file, registry value or
// environment variable; a constant that fails to parse is a fatal error.
shell::AppContext build_app_context(shell::AssetTable assets);

} // namespace manifest
