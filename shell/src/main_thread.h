#pragma once
// The main thread as the shell sees it: the thread that runs the main loop.
// Workers hand work to it (the backend's post_to_main) and wait; when the
// application ends, every waiting worker is let go so nothing waits for a
// loop that no longer runs.
#include <chrono>

namespace shell::detail {

// Marks the calling thread as the main thread (the application's run, or a
// test that iterates the main loop itself).
void mark_main_thread();
bool on_main_thread();

// Called once the main loop has ended: later and pending waits give up.
void release_main_waiters();

// Waits until no worker runs a task, at most `limit`; false on time-out.
bool wait_for_idle_workers(std::chrono::milliseconds limit);

// A one-shot flag that the main thread raises and a worker waits for. The
// wait ends early (false) once the main waiters are released.
class MainSignal {
public:
  void raise();
  bool wait();

private:
  bool raised_ = false;
};

} // namespace shell::detail
