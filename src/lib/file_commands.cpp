/*
 * Implements the three file commands on top of file_io. Each command reads its string arguments
 * from the call and rejects with the first error it meets. Otherwise it resolves with the file
 * text, or with null.
 */
#include "file_commands.h"

#include "file_io.h"

namespace quennivar {
namespace {

// Both writing commands read `path`, then `content`; the first argument that
// fails ends the command before anything is touched.
template <typename Operation> void write_command(shell::Invoke &call, Operation operation) {
  auto path = shell::string_arg(call, "path");
  if (!path) {
    return call.responder->reject(path.error());
  }
  auto content = shell::string_arg(call, "content");
  if (!content) {
    return call.responder->reject(content.error());
  }
  // Both file operations take (path, content) and return a Status, so either one fits here.
  auto status = operation(path.value(), content.value());
  if (!status) {
    return call.responder->reject(status.error());
  }
  call.responder->resolve(nullptr);
}

} // namespace

void read_text_file_command(shell::Invoke &call) {
  auto path = shell::string_arg(call, "path");
  if (!path) {
    return call.responder->reject(path.error());
  }
  // A file that cannot be opened or is not UTF-8 comes back as an error text, which goes to the
  // page unchanged.
  auto text = read_text_file(path.value());
  if (!text) {
    return call.responder->reject(text.error());
  }
  call.responder->resolve(std::move(text.value()));
}

void write_text_file_command(shell::Invoke &call) { write_command(call, write_text_file); }

void append_text_file_command(shell::Invoke &call) { write_command(call, append_text_file); }

} // namespace quennivar
