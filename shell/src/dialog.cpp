#include "shell/dialog.h"

#include "commandless_facility.h"
#include "file_chooser.h"

namespace shell::dialog {

std::optional<std::string> blocking_save_file(const std::string &default_name,
                                              const std::vector<FileFilter> &filters) {
  return detail::run_file_chooser({.save = true, .current_name = default_name, .filters = filters});
}

std::optional<std::string> blocking_pick_file(const std::vector<FileFilter> &filters) {
  return detail::run_file_chooser({.save = false, .current_name = {}, .filters = filters});
}

// The program calls the blocking functions itself; the page's own dialog
// commands are not offered.
FacilityPtr init() { return std::make_unique<detail::CommandlessFacility>("dialog"); }

} // namespace shell::dialog
