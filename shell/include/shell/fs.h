#pragma once
// The file-system facility, registered with its defaults.
#include "shell/facility.h"

namespace shell::fs {
FacilityPtr init();
}
