/*
 * Routes each page command by its exact name. The append command runs inline on the calling
 * thread. The five commands in the table are moved into a task on the shell runtime. Any other
 * name returns false and leaves the call untouched.
 */
#include "command_dispatcher.h"

#include <string_view>

#include "dialog_commands.h"
#include "file_commands.h"
#include "shell/runtime.h"

namespace quennivar {
namespace {

// One spawned command: its page name and the handler that the task calls with the moved call.
struct TaskCommand {
  std::string_view name;
  void (*run)(shell::Invoke &);
};

constexpr TaskCommand kTaskCommands[] = {
    {"read_text_file", read_text_file_command},
    {"write_text_file", write_text_file_command},
    {"show_save_dialog", [](shell::Invoke &call) { show_save_dialog_command(call); }},
    {"show_open_config_dialog", [](shell::Invoke &call) { show_open_config_dialog_command(call); }},
    {"show_open_csv_dialog", [](shell::Invoke &call) { show_open_csv_dialog_command(call); }},
};

} // namespace

bool command_dispatcher(shell::Invoke &call) {
  if (call.name == "append_text_file") {
    append_text_file_command(call);
    return true;
  }
  for (const TaskCommand &command : kTaskCommands) {
    if (call.name == command.name) {
      // The call is moved into the task, so `call` must not be used after this point. The handler
      // pointer is copied because the table entry stays behind.
      shell::runtime::spawn(
          [run = command.run, task_call = std::move(call)]() mutable { run(task_call); });
      return true;
    }
  }
  return false;
}

} // namespace quennivar
