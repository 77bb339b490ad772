#pragma once
// The page's three file commands: read their arguments, run, answer.
#include "shell/invoke.h"

namespace quennivar {

void read_text_file_command(shell::Invoke &call);   // {path} -> text
void write_text_file_command(shell::Invoke &call);  // {path, content} -> null
void append_text_file_command(shell::Invoke &call); // {path, content} -> null

} // namespace quennivar
