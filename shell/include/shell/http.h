#pragma once
// The HTTP-client facility, registered with its defaults.
#include "shell/facility.h"

namespace shell::http {
FacilityPtr init();
}
