#include "main_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace shell::detail {
namespace {

std::thread::id main_id;

// One lock and one condition for every main-thread wait: such waits are
// rare (dialogs), so sharing costs nothing and lets the release at exit wake
// them all at once.
std::mutex &wait_mutex() {
  static auto *m = new std::mutex;
  return *m;
}
std::condition_variable &wait_cv() {
  static auto *cv = new std::condition_variable;
  return *cv;
}
bool released = false;

} // namespace

void mark_main_thread() { main_id = std::this_thread::get_id(); }

bool on_main_thread() { return std::this_thread::get_id() == main_id; }

void release_main_waiters() {
  {
    std::lock_guard lock(wait_mutex());
    released = true;
  }
  wait_cv().notify_all();
}

void MainSignal::raise() {
  {
    std::lock_guard lock(wait_mutex());
    raised_ = true;
  }
  wait_cv().notify_all();
}

bool MainSignal::wait() {
  std::unique_lock lock(wait_mutex());
  wait_cv().wait(lock, [this] { return raised_ || released; });
  return raised_;
}

} // namespace shell::detail
