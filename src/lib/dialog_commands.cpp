/*
 * Implements the three dialog commands through a Dialogs table of callbacks. Each command reads
 * its arguments, shows a blocking dialog, and answers the page with the chosen path, or with null
 * when nothing was chosen.
 */
#include "dialog_commands.h"

namespace quennivar {
namespace {

// A nullopt path, meaning the dialog was dismissed, resolves with null rather than rejecting.
void answer(shell::Invoke &call, std::optional<std::string> path) {
  if (path) {
    call.responder->resolve(std::move(*path));
  } else {
    call.responder->resolve(nullptr);
  }
}

} // namespace

// Built on first use and shared by every later call.
const Dialogs &native_dialogs() {
  static const Dialogs dialogs{&shell::dialog::blocking_save_file,
                               &shell::dialog::blocking_pick_file};
  return dialogs;
}

void show_save_dialog_command(shell::Invoke &call, const Dialogs &dialogs) {
  auto name = shell::string_arg(call, "defaultName");
  if (!name) {
    return call.responder->reject(name.error());
  }
  answer(call, dialogs.save_file(name.value(), {{"All Files", {"*"}}}));
}

void show_open_config_dialog_command(shell::Invoke &call, const Dialogs &dialogs) {
  answer(call, dialogs.pick_file({{"Config", {"json"}}}));
}

void show_open_csv_dialog_command(shell::Invoke &call, const Dialogs &dialogs) {
  answer(call, dialogs.pick_file({{"CSV", {"csv"}}}));
}

} // namespace quennivar
