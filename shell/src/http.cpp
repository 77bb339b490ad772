/*
 * Provides the "http" facility as a CommandlessFacility built under that name.
 */
#include "shell/http.h"

#include "commandless_facility.h"

namespace shell::http {

FacilityPtr init() { return std::make_unique<detail::CommandlessFacility>("http"); }

} // namespace shell::http
