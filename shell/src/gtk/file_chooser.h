#pragma once
// The file choosers behind the dialog facility's blocking calls.
#include <string>

namespace shell::gtk {

// The GTK pattern for one extension, matching any letter case ("csv" gives
// "*.[cC][sS][vV]"); "*" gives "*".
std::string extension_pattern(const std::string &extension);

} // namespace shell::gtk
