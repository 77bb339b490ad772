// Start-up through its seams: the order of the steps, the context thread,
// and the three failures that end the process with 101.
#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include <gtest/gtest.h>

#include "context_thread.h"
#include "manifest/build_app_context.h"
#include "shell/fatal.h"
#include "startup.h"

namespace {

using quennivar::StartupSeams;

// What the process entry does with a fatal error.
void as_process_entry(const StartupSeams &seams) {
  // A FatalError becomes an exit with kFatalExitCode, which the death tests expect to be 101. A
  // normal return exits with 0, so EXPECT_EXIT sees a process exit either way.
  try {
    quennivar::run_with(seams);
  } catch (const shell::FatalError &) {
    std::exit(shell::kFatalExitCode);
  }
  std::exit(0);
}

// Starts from the real seams and replaces only run_app, so no window starts while the real thread
// creation and context build still run.
StartupSeams seams_with_fakes() {
  StartupSeams seams = quennivar::real_startup_seams();
  seams.run_app = [](shell::AppBuilder, shell::AppContext) { return shell::ok_status(); };
  return seams;
}

// The seams record their call order. The build_context seam records, from inside its own thread,
// the thread id, both names and the real stack size. 8388608 is 8 × 1024 × 1024, the 8 MiB
// requested. The system name is cut to 15 bytes plus a NUL (hence the 16-byte buffer), while
// shell::thread_name gives the full 32-byte kContextThreadName.
TEST(Startup, StepsInOrderWithTheContextBuiltOnItsOwnThread) {
  std::vector<std::string> steps;
  std::size_t requested_stack = 0;
  std::size_t actual_stack = 0;
  std::string os_name, report_name;
  std::thread::id builder_thread;

  StartupSeams seams = quennivar::real_startup_seams();
  seams.create_thread = [&](pthread_t *thread, const pthread_attr_t *attr, void *(*routine)(void *),
                            void *arg) {
    steps.push_back("create thread");
    pthread_attr_getstacksize(attr, &requested_stack);
    return pthread_create(thread, attr, routine, arg);
  };
  seams.build_context = [&](shell::AssetTable assets) {
    steps.push_back("build context");
    builder_thread = std::this_thread::get_id();
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    os_name = name;
    report_name = shell::thread_name();
    pthread_attr_t attr;
    // pthread_getattr_np reports the running thread's actual stack, which may be rounded up, so
    // the check below uses GE.
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &actual_stack);
    pthread_attr_destroy(&attr);
    return manifest::build_app_context(std::move(assets));
  };
  seams.run_app = [&](shell::AppBuilder builder, shell::AppContext context) {
    steps.push_back("run");
    std::vector<std::string> names;
    // Exactly four facilities must be registered, in this order.
    for (const auto &facility : builder.facilities()) {
      names.push_back(facility->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"opener", "dialog", "fs", "http"}));
    EXPECT_TRUE(builder.has_command_handler());
    EXPECT_TRUE(context.assets && context.assets->get("/index.html").has_value());
    EXPECT_EQ(context.assets->list().size(), 13u);
    return shell::ok_status();
  };

  // run_with returns normally here because run_app succeeds.
  quennivar::run_with(seams);

  EXPECT_EQ(steps, (std::vector<std::string>{"create thread", "build context", "run"}));
  EXPECT_EQ(requested_stack, 8388608u);
  EXPECT_GE(actual_stack, 8388608u);
  EXPECT_NE(builder_thread, std::this_thread::get_id());
  EXPECT_EQ(report_name, quennivar::kContextThreadName);
  EXPECT_EQ(report_name.size(), 32u);
  EXPECT_EQ(os_name, "app-context-gen");
}

class StartupDeathTest : public testing::Test {
protected:
  // The threadsafe style runs the test again in a fresh process, which matters because start-up
  // creates threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// EAGAIN from thread creation is reported as the errno 11 text, under the main thread's name and a
// source location, and the process exits with 101.
TEST_F(StartupDeathTest, ThreadCannotBeCreated) {
  StartupSeams seams = seams_with_fakes();
  seams.create_thread = [](pthread_t *, const pthread_attr_t *, void *(*)(void *), void *) {
    return EAGAIN;
  };
  EXPECT_EXIT(as_process_entry(seams), testing::ExitedWithCode(101),
              "^thread 'main' panicked at src/lib/context_thread.cpp:[0-9]+:[0-9]+:\n"
              "unable to create thread with 8MiB stack: Resource temporarily unavailable "
              "\\(os error 11\\)\n$");
}

// The context thread reports the fatal error under its own name first, then main adds the
// creation-failure line. run_app aborts if reached, and that would not match the expected exit
// code.
TEST_F(StartupDeathTest, BuilderFailsWithAFatalError) {
  StartupSeams seams = seams_with_fakes();
  seams.build_context = [](shell::AssetTable) -> shell::AppContext {
    shell::fatal("a parse result held an error where a value was required: bad");
  };
  seams.run_app = [](shell::AppBuilder, shell::AppContext) -> shell::Status {
    std::abort(); // never reached: no window after a failed build
  };
  // The thread's report first, then the line of the start-up.
  EXPECT_EXIT(as_process_entry(seams), testing::ExitedWithCode(101),
              "^thread 'generated context: being created' panicked at "
              "tests/host/startup_test.cpp:[0-9]+:[0-9]+:\n"
              "a parse result held an error where a value was required: bad\n"
              "the generated application context failed during its creation\n$");
}

// An exception that is not a FatalError is also caught on the context thread and reported as
// "unexpected exception: " followed by its what() text.
TEST_F(StartupDeathTest, BuilderThrowsSomethingElse) {
  StartupSeams seams = seams_with_fakes();
  seams.build_context = [](shell::AssetTable) -> shell::AppContext {
    throw std::runtime_error("odd");
  };
  EXPECT_EXIT(as_process_entry(seams), testing::ExitedWithCode(101),
              "^thread 'generated context: being created' panicked at [^\n]+\n"
              "unexpected exception: odd\n"
              "the generated application context failed during its creation\n$");
}

// A failed Status from run_app becomes a fatal report prefixed with "error while running the
// application: ".
TEST_F(StartupDeathTest, ShellRunFails) {
  StartupSeams seams = seams_with_fakes();
  seams.run_app = [](shell::AppBuilder, shell::AppContext) -> shell::Status {
    return shell::Error{"failed to initialise GTK: cannot open the display"};
  };
  EXPECT_EXIT(as_process_entry(seams), testing::ExitedWithCode(101),
              "^thread 'main' panicked at src/lib/startup.cpp:[0-9]+:[0-9]+:\n"
              "error while running the application: failed to initialise GTK: cannot open the "
              "display\n$");
}

// Success must exit with 0 and write nothing to stderr.
TEST_F(StartupDeathTest, SuccessReturnsToTheEntry) {
  EXPECT_EXIT(as_process_entry(seams_with_fakes()), testing::ExitedWithCode(0), "^$");
}

} // namespace
