/*
 * Registers the "fs" facility name with no page commands, so every call gets "not found".
 */
#include "shell/fs.h"

#include "commandless_facility.h"

namespace shell::fs {

FacilityPtr init() { return std::make_unique<detail::CommandlessFacility>("fs"); }

} // namespace shell::fs
