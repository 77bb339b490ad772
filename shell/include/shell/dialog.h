#pragma once
// Native file dialogs (GTK file choosers with no owner window). The blocking
// calls may be made from any thread but the main one: the dialog is shown by
// the main loop while the caller waits, so the page stays live.
#include <optional>
#include <string>
#include <vector>

#include "shell/facility.h"

namespace shell::dialog {

struct FileFilter {
  std::string name;                    // "CSV"
  std::vector<std::string> extensions; // {"csv"}; "*" for all files
};

// The chosen file's full path (bytes that are not UTF-8 become U+FFFD), or
// nothing when the user cancels.
std::optional<std::string> blocking_save_file(const std::string &default_name,
                                              const std::vector<FileFilter> &filters);
std::optional<std::string> blocking_pick_file(const std::vector<FileFilter> &filters);

FacilityPtr init();

} // namespace shell::dialog
