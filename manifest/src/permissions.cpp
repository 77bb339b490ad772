#include "parts.h"

namespace manifest {

// Filled in from the permission data files.
shell::Catalogue permission_catalogue() { return {}; }
shell::Grants permission_grants(const shell::Catalogue &) { return {}; }

} // namespace manifest
