#include "main_thread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

#include <glib.h>

namespace shell::detail {
namespace {

std::thread::id main_id;

// One lock and one condition for every main-thread wait: such waits are
// rare (dialogs, run_on_main_and_wait), so sharing costs nothing and lets
// the release at exit wake them all at once.
std::mutex &wait_mutex() {
  static auto *m = new std::mutex;
  return *m;
}
std::condition_variable &wait_cv() {
  static auto *cv = new std::condition_variable;
  return *cv;
}
bool released = false;

gboolean run_posted(gpointer data) {
  (*static_cast<std::function<void()> *>(data))();
  return G_SOURCE_REMOVE;
}

void delete_posted(gpointer data) { delete static_cast<std::function<void()> *>(data); }

} // namespace

void mark_main_thread() { main_id = std::this_thread::get_id(); }

bool on_main_thread() { return std::this_thread::get_id() == main_id; }

void post_to_main(std::function<void()> task) {
  // Always queued: g_main_context_invoke would run the task on the calling
  // worker itself whenever the main loop is not running at that moment.
  GSource *source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_posted, new std::function<void()>(std::move(task)),
                        delete_posted);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

void release_main_waiters() {
  {
    std::lock_guard lock(wait_mutex());
    released = true;
  }
  wait_cv().notify_all();
}

bool main_waiters_released() {
  std::lock_guard lock(wait_mutex());
  return released;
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
