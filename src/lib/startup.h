#pragma once
// The host's start-up: registers the shell's facilities and the command
// handler, has the application context built on a thread of its own, and
// runs the shell. Every start-up failure ends the process with exit code 101.
#include <functional>

#include <pthread.h>

#include "shell/app.h"
#include "shell/asset_table.h"
#include "shell/context.h"
#include "shell/result.h"

namespace quennivar {

// Returns only when the shell's run ends with success; a FatalError that
// leaves it must reach the process entry.
void run();

// The three places where start-up can fail, replaceable by tests only.
struct StartupSeams {
  // pthread_create's contract: 0, or the error number.
  std::function<int(pthread_t *, const pthread_attr_t *, void *(*)(void *), void *)> create_thread;
  std::function<shell::AppContext(shell::AssetTable)> build_context;
  std::function<shell::Status(shell::AppBuilder, shell::AppContext)> run_app;
};

StartupSeams real_startup_seams();
void run_with(const StartupSeams &seams);

} // namespace quennivar
