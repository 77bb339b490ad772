#include "shell/dialog.h"

#include "commandless_facility.h"

namespace shell::dialog {

// The program calls the blocking functions (gtk/file_chooser.cpp) itself;
// the page's own dialog commands are not offered.
FacilityPtr init() { return std::make_unique<detail::CommandlessFacility>("dialog"); }

} // namespace shell::dialog
