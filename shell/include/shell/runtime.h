#pragma once
// The shell's asynchronous runtime: a fixed pool of worker threads on which
// tasks run from start to end, blocking calls allowed.
#include <functional>

namespace shell::runtime {

void spawn(std::function<void()> task);

// Runs `task` on the GTK main thread and waits for it; safe from workers.
void run_on_main_and_wait(std::function<void()> task);

} // namespace shell::runtime
