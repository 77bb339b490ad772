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

TEST(Runtime, RunOnMainAndWait) {
  shell::detail::mark_main_thread();
  const auto main_id = std::this_thread::get_id();

  // From the main thread itself the task runs at once.
  bool direct = false;
  shell::runtime::run_on_main_and_wait([&] { direct = true; });
  EXPECT_TRUE(direct);

  // From a worker it runs on the main thread, and the worker waits for it;
  // an exception reaches the waiting worker.
  std::atomic<bool> done{false};
  std::thread::id ran_on;
  bool caught = false;
  shell::runtime::spawn([&] {
    shell::runtime::run_on_main_and_wait([&] { ran_on = std::this_thread::get_id(); });
    try {
      shell::runtime::run_on_main_and_wait([] { throw std::runtime_error("on main"); });
    } catch (const std::runtime_error &e) {
      caught = std::string(e.what()) == "on main";
    }
    done = true;
  });
  ASSERT_TRUE(pump_main_until([&] { return done.load(); }));
  EXPECT_EQ(ran_on, main_id);
  EXPECT_TRUE(caught);
}

// Once the main loop has ended, a worker waiting for it is let go instead of
// waiting for ever (in a child process: the release cannot be undone).
TEST(RuntimeDeathTest, ReleasedWaitersReturn) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        shell::detail::mark_main_thread();
        std::atomic<bool> returned{false};
        bool ran = false;
        shell::runtime::spawn([&] {
          shell::runtime::run_on_main_and_wait([&] { ran = true; });
          returned = true;
        });
        std::this_thread::sleep_for(50ms);
        shell::detail::release_main_waiters();
        for (int i = 0; i < 500 && !returned; ++i)
          std::this_thread::sleep_for(10ms);
        std::exit(returned && !ran ? 0 : 1);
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
