#include "shell/runtime.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "main_thread.h"
#include "shell/fatal.h"

namespace shell::runtime {
namespace {

// Workers are started on demand and kept: a task may block for as long as a
// dialog stays open, so whenever every worker is busy a new one is started
// rather than letting file tasks queue behind open dialogs.
class Pool {
public:
  void spawn(std::function<void()> task) {
    std::unique_lock lock(mutex_);
    tasks_.push_back(std::move(task));
    const bool grow = idle_ + starting_ < tasks_.size() && threads_ < kMaxThreads;
    if (grow) {
      ++threads_;
      ++starting_;
    }
    lock.unlock();
    if (!grow) {
      ready_.notify_one();
      return;
    }
    try {
      std::thread([this] { work(); }).detach();
    } catch (const std::system_error &) {
      no_thread_started();
    }
  }

  bool wait_until_idle(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return drained_.wait_for(lock, limit, [this] { return busy_ == 0 && tasks_.empty(); });
  }

private:
  // The system had no thread to spare. A worker that exists takes the task
  // once it is free; with none at all, every queued task is dropped, which
  // answers its caller, rather than waiting for a thread that never comes.
  void no_thread_started() {
    std::deque<std::function<void()>> stranded;
    {
      std::lock_guard lock(mutex_);
      --threads_;
      --starting_;
      if (threads_ == 0)
        stranded.swap(tasks_);
    }
    ready_.notify_one();
    drained_.notify_all();
  }

  void work() {
    set_thread_name("shell-worker");
    std::unique_lock lock(mutex_);
    --starting_;
    for (;;) {
      ++idle_;
      ready_.wait(lock, [this] { return !tasks_.empty(); });
      --idle_;
      auto task = std::move(tasks_.front());
      tasks_.pop_front();
      ++busy_;
      lock.unlock();
      run(task);
      task = nullptr;
      lock.lock();
      if (--busy_ == 0 && tasks_.empty())
        drained_.notify_all();
    }
  }

  static void run(const std::function<void()> &task) {
    try {
      task();
    } catch (const std::bad_alloc &) {
      std::abort();
    } catch (...) {
      // A failed task ends here; its responder, dropped unanswered, tells
      // the page. A fatal error has already written its report.
    }
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::condition_variable drained_;
  std::deque<std::function<void()>> tasks_;
  std::size_t idle_ = 0;
  std::size_t starting_ = 0;
  std::size_t busy_ = 0;
  std::size_t threads_ = 0;
  // Far more than the dialogs a user keeps open at once, few enough that a
  // burst of short tasks does not start a thread for each.
  static constexpr std::size_t kMaxThreads = 64;
};

Pool &pool() {
  // Never destroyed: detached workers may still wait on it while the
  // process exits.
  static auto *p = new Pool;
  return *p;
}

} // namespace

void spawn(std::function<void()> task) { pool().spawn(std::move(task)); }

} // namespace shell::runtime

namespace shell::detail {

bool wait_for_idle_workers(std::chrono::milliseconds limit) {
  return runtime::pool().wait_until_idle(limit);
}

} // namespace shell::detail
