/*
 * Reports fatal errors and names threads for those reports. Each thread keeps its own name, chosen
 * lazily as "main" or "<unnamed>" unless set. fatal_at builds the whole report, writes it to
 * standard error in one call and then throws FatalError. Paths are shortened to the source tree
 * when they share this file's root.
 */
#include "shell/fatal.h"

#include <cerrno>
#include <string_view>

#include <unistd.h>

namespace shell {
namespace {

thread_local std::string t_thread_name;
thread_local bool t_named = false;

// Places are reported relative to the source tree, not as the build
// machine's absolute paths.
std::string_view source_relative(std::string_view file) {
  // The root is this file's own path minus its known tail. For example, "/b/shell/src/fatal.cpp"
  // gives "/b/", so "/b/shell/src/acl.cpp" is reported as "shell/src/acl.cpp".
  constexpr std::string_view self = __FILE__;
  constexpr std::string_view tail = "shell/src/fatal.cpp";
  if (self.ends_with(tail)) {
    std::string_view root = self.substr(0, self.size() - tail.size());
    if (!root.empty() && file.starts_with(root)) {
      file.remove_prefix(root.size());
    }
  }
  return file;
}

} // namespace

void write_stderr(std::string_view text) {
  while (!text.empty()) {
    // Writes may be partial, so the loop continues from where the last one stopped. An interrupted
    // write is retried; zero or any other error ends the attempt silently.
    ssize_t n = ::write(STDERR_FILENO, text.data(), text.size());
    if (n <= 0) {
      if (n < 0 && errno == EINTR) {
        continue;
      }
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

void set_thread_name(std::string name) {
  t_thread_name = std::move(name);
  t_named = true;
}

const std::string &thread_name() {
  if (!t_named) {
    // Only the process's first thread has a thread id equal to the process id.
    t_thread_name = ::gettid() == ::getpid() ? "main" : "<unnamed>";
    t_named = true;
  }
  return t_thread_name;
}

void fatal(const std::string &message, std::source_location where) {
  fatal_at(message, where.file_name(), where.line(), where.column());
}

void fatal_at(const std::string &message, const char *file, unsigned line, unsigned column) {
  // One write, so that reports of two threads never interleave.
  std::string report = "thread '" + thread_name() + "' panicked at ";
  report += source_relative(file ? file : "<unknown>");
  report.append(":").append(std::to_string(line));
  report.append(":").append(std::to_string(column));
  report.append(":\n").append(message).append("\n");
  write_stderr(report);
  // The report is written before the throw, so it appears even if nothing catches the error.
  throw FatalError(message);
}

} // namespace shell
