#include "shell/runtime.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

#include <fstream>
#include <memory>
#include <string>

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include "gtk/main_loop.h"
#include "main_thread.h"

using namespace std::chrono_literals;

namespace {

// Iterates the default main context on this (the "main") thread until
// `done` holds or the time is up.
template <typename Pred> bool pump_main_until(Pred done, std::chrono::milliseconds limit = 5s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end)
      return false;
    g_main_context_iteration(nullptr, FALSE);
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

TEST(Runtime, TasksRunOnWorkers) {
  std::atomic<bool> ran{false};
  std::atomic<std::thread::id> where{};
  shell::runtime::spawn([&] {
    where = std::this_thread::get_id();
    ran = true;
  });
  ASSERT_TRUE(pump_main_until([&] { return ran.load(); }));
  EXPECT_NE(where.load(), std::this_thread::get_id());
}

// Tasks that block (as dialogs do) must not keep others from starting: all
// of them have to be running at once for any of them to finish.
TEST(Runtime, BlockedTasksDoNotStarveOthers) {
  constexpr int kTasks = 12;
  std::mutex mutex;
  std::condition_variable cv;
  int running = 0, finished = 0, met = 0;
  for (int i = 0; i < kTasks; ++i)
    shell::runtime::spawn([&] {
      std::unique_lock lock(mutex);
      ++running;
      cv.notify_all();
      if (cv.wait_for(lock, 5s, [&] { return running == kTasks; }))
        ++met;
      ++finished;
      cv.notify_all();
    });
  std::unique_lock lock(mutex);
  ASSERT_TRUE(cv.wait_for(lock, 10s, [&] { return finished == kTasks; }));
  EXPECT_EQ(met, kTasks);
}

TEST(Runtime, FailingTaskLeavesThePoolWorking) {
  shell::runtime::spawn([] { throw std::runtime_error("task failed"); });
  std::atomic<int> ran{0};
  for (int i = 0; i < 100; ++i)
    shell::runtime::spawn([&] { ++ran; });
  EXPECT_TRUE(pump_main_until([&] { return ran.load() == 100; }));
}

TEST(Runtime, WaitForIdleWorkers) {
  std::atomic<bool> release{false};
  shell::runtime::spawn([&] {
    while (!release)
      std::this_thread::sleep_for(1ms);
  });
  EXPECT_FALSE(shell::detail::wait_for_idle_workers(50ms));
  release = true;
  EXPECT_TRUE(shell::detail::wait_for_idle_workers(5s));
}

// A worker hands a task to the main thread and waits for it, as the file
// chooser does. A post from the main thread itself is queued too, never run
// inside the call.
TEST(Runtime, PostedTasksRunOnTheMainThread) {
  shell::detail::mark_main_thread();
  const auto main_id = std::this_thread::get_id();

  bool inline_ran = false;
  shell::gtk::post_to_main([&] { inline_ran = true; });
  EXPECT_FALSE(inline_ran);
  ASSERT_TRUE(pump_main_until([&] { return inline_ran; }));

  std::atomic<bool> done{false};
  std::thread::id ran_on;
  bool raised = false;
  shell::runtime::spawn([&] {
    auto signal = std::make_shared<shell::detail::MainSignal>();
    shell::gtk::post_to_main([&ran_on, signal] {
      ran_on = std::this_thread::get_id();
      signal->raise();
    });
    raised = signal->wait();
    done = true;
  });
  ASSERT_TRUE(pump_main_until([&] { return done.load(); }));
  EXPECT_EQ(ran_on, main_id);
  EXPECT_TRUE(raised);
}

// Once the main loop has ended, a worker waiting for it is let go instead of
// waiting for ever (in a child process: the release cannot be undone).
TEST(RuntimeDeathTest, ReleasedWaitersReturn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        shell::detail::mark_main_thread();
        std::atomic<bool> returned{false};
        std::atomic<bool> ran{false};
        bool raised = true;
        shell::runtime::spawn([&] {
          auto signal = std::make_shared<shell::detail::MainSignal>();
          shell::gtk::post_to_main([&ran, signal] {
            ran = true;
            signal->raise();
          });
          raised = signal->wait();
          returned = true;
        });
        std::this_thread::sleep_for(50ms);
        shell::detail::release_main_waiters();
        for (int i = 0; i < 500 && !returned; ++i)
          std::this_thread::sleep_for(10ms);
        std::exit(returned && !ran && !raised ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// When the system can start no thread, a task with no worker to run it is
// dropped (so its caller gets an answer) and the pool starts threads again
// once it can. Exits 0 when both hold.
[[noreturn]] void spawn_while_no_thread_can_start() {
  rlimit saved{};
  getrlimit(RLIMIT_AS, &saved);
  std::size_t vm_kib = 0;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmSize:"))
      vm_kib = std::stoul(line.substr(7));
  // Room for small allocations, none for a thread's stack.
  const rlimit tight{(vm_kib + 4096) * 1024, saved.rlim_max};
  setrlimit(RLIMIT_AS, &tight);
  std::atomic<bool> ran{false};
  auto dropped = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<void> guard(nullptr, [dropped](void *) { *dropped = true; });
  shell::runtime::spawn([&ran, guard] { ran = true; });
  guard.reset();
  setrlimit(RLIMIT_AS, &saved);

  std::atomic<bool> later{false};
  shell::runtime::spawn([&] { later = true; });
  for (int i = 0; i < 500 && !later; ++i)
    std::this_thread::sleep_for(10ms);
  std::exit(*dropped && !ran && later ? 0 : 1);
}

// In a fresh process: the pool must have no worker yet.
TEST(RuntimeDeathTest, NoThreadToStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(spawn_while_no_thread_can_start(), ::testing::ExitedWithCode(0), "");
}

} // namespace
