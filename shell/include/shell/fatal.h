#pragma once
// Fatal errors: the shell's way of failing for good. A fatal error writes a
// report naming the current thread, the place and the message to the error
// output, then unwinds the thread as a FatalError. The process entry turns a
// FatalError that reaches it into exit code 101.
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace shell {

struct FatalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Names the calling thread for fatal-error reports ("main" by default).
void set_thread_name(std::string name);
const std::string &thread_name();

// Writes "thread '<name>' panicked at <file>:<line>:<column>:\n<message>\n"
// to stderr, then throws FatalError(message).
[[noreturn]] void fatal(const std::string &message,
                        std::source_location where = std::source_location::current());
[[noreturn]] void fatal_at(const std::string &message, const char *file, unsigned line,
                           unsigned column);

// Writes all of `text` to the error output, as far as the system lets it.
// It allocates nothing, so it serves where memory has run out.
void write_stderr(std::string_view text);

// The exit code of a process whose start-up failed.
inline constexpr int kFatalExitCode = 101;

} // namespace shell
