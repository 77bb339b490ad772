#pragma once
// The program's command handler: the six page commands by exact name.
#include "shell/invoke.h"

namespace quennivar {

// `append_text_file` runs here, on the calling (main) thread, and has
// answered before this returns, so appends land one at a time in arrival
// order. The other five are handed whole to a task on the shell's runtime.
// Any other name is left unanswered and gives false.
bool command_dispatcher(shell::Invoke &call);

} // namespace quennivar
