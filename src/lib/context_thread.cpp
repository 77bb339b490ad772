/*
 * Builds the application context on a pthread of its own with an 8 MiB stack, and blocks until
 * that thread finishes. The job lives on the caller's stack. The thread fills in the job's
 * optional context, or leaves it empty when the build fails. The caller joins the thread before
 * reading the result, so the job outlives the thread.
 */
#include "context_thread.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include <unistd.h>

#include "os_error.h"
#include "shell/fatal.h"

namespace quennivar {
namespace {

// Linux keeps 15 characters of a thread's name; reports use the full one.
constexpr const char *kOsThreadName = "app-context-gen";

// Shared by the caller and the context thread. The thread moves the assets out into the builder,
// and `context` stays empty when the build fails.
struct ContextJob {
  const StartupSeams *seams;
  std::optional<shell::AssetTable> assets;
  std::optional<shell::AppContext> context;
};

void *context_thread_main(void *arg) noexcept {
  auto *job = static_cast<ContextJob *>(arg);
  ::pthread_setname_np(::pthread_self(), kOsThreadName);
  shell::set_thread_name(std::string(kContextThreadName));
  try {
    job->context.emplace(job->seams->build_context(std::move(*job->assets)));
  } catch (const shell::FatalError &) {
    // The report is written; the missing context tells the waiting thread.
  } catch (const std::bad_alloc &) {
    shell::write_stderr("memory allocation failed\n");
    std::abort();
  } catch (const std::exception &e) {
    // shell::fatal writes the report and throws FatalError. The throw is caught here at once, so
    // the thread ends normally with no context.
    try {
      shell::fatal(std::string("unexpected exception: ") + e.what());
    } catch (const shell::FatalError &) {
    }
  }
  return nullptr;
}

} // namespace

shell::AppContext build_context_on_thread(const StartupSeams &seams, shell::AssetTable assets) {
  ContextJob job{&seams, std::move(assets), std::nullopt};

  // Each pthread step runs only when the one before returned 0. rc keeps the first failing error
  // number for the fatal message below.
  pthread_attr_t attr;
  int rc = ::pthread_attr_init(&attr);
  if (rc == 0) {
    rc = ::pthread_attr_setstacksize(&attr, kContextThreadStack);
    pthread_t thread;
    if (rc == 0) {
      rc = seams.create_thread(&thread, &attr, &context_thread_main, &job);
    }
    ::pthread_attr_destroy(&attr);
    // The thread is joined only after it was created. The join is what makes job.context safe to
    // read below.
    if (rc == 0) {
      ::pthread_join(thread, nullptr);
    }
  }
  if (rc != 0) {
    shell::fatal("unable to create thread with 8MiB stack: " + os_error_text(rc));
  }
  if (!job.context) {
    // The window has not been created yet: nothing else to unwind.
    shell::write_stderr("the generated application context failed during its creation\n");
    std::_Exit(shell::kFatalExitCode);
  }
  return std::move(*job.context);
}

} // namespace quennivar
