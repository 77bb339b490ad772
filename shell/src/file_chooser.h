#pragma once
// The file choosers behind the dialog facility.
#include <optional>
#include <string>
#include <vector>

#include "shell/dialog.h"

namespace shell::detail {

struct FileChooserRequest {
  bool save = false;
  std::string current_name; // save only: the file-name box's text
  std::vector<dialog::FileFilter> filters;
};

// Shows the chooser through the main loop and waits for the user; the full
// path as valid UTF-8, or nothing for any end but a chosen file.
std::optional<std::string> run_file_chooser(FileChooserRequest request);

// The GTK pattern for one extension, matching any letter case ("csv" gives
// "*.[cC][sS][vV]"); "*" gives "*".
std::string extension_pattern(const std::string &extension);

} // namespace shell::detail
