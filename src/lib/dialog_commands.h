#pragma once
// The page's three dialog commands. They block their worker until the user
// closes the dialog and never fail once their arguments are read.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/dialog.h"
#include "shell/invoke.h"

namespace quennivar {

// The dialogs the commands show; tests put stand-ins here.
struct Dialogs {
  std::function<std::optional<std::string>(const std::string &,
                                           const std::vector<shell::dialog::FileFilter> &)>
      save_file;
  std::function<std::optional<std::string>(const std::vector<shell::dialog::FileFilter> &)>
      pick_file;
};

const Dialogs &native_dialogs();

void show_save_dialog_command(shell::Invoke &call, const Dialogs &dialogs = native_dialogs());
void show_open_config_dialog_command(shell::Invoke &call,
                                     const Dialogs &dialogs = native_dialogs());
void show_open_csv_dialog_command(shell::Invoke &call, const Dialogs &dialogs = native_dialogs());

} // namespace quennivar
