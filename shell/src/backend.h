#pragma once
// What the portable part of the shell asks of the platform backend. The GTK
// backend in gtk/ implements these, and the dialog facility's blocking calls
// (shell/dialog.h); no other file outside gtk/ sees a platform header.
#include <string>
#include <vector>

#include "shell/context.h"
#include "shell/facility.h"
#include "shell/invoke.h"
#include "shell/result.h"

namespace shell::backend {

// Gives an error when the application cannot be created; otherwise runs the
// main loop and ends the process when the last window closes.
Status run_application(std::vector<FacilityPtr> facilities, CommandHandler handler,
                       AppContext context);

// Opens `url` with the system's default handler without blocking, and
// answers `responder` when the handler has taken it or failed.
void open_with_default_handler(const std::string &url, ResponderPtr responder);

} // namespace shell::backend
