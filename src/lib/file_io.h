#pragma once
// Whole-file text operations behind the page's file commands. Errors come
// back as the texts the page shows; no handle is left open on any path.
#include <string>

#include "shell/result.h"

namespace quennivar {

// The whole file, byte for byte, when it is valid UTF-8.
shell::Result<std::string> read_text_file(const std::string &path);
// Creates the file or cuts it to length 0 in place, then writes `content`.
shell::Status write_text_file(const std::string &path, const std::string &content);
// Adds `content` at the end of the file, creating it when missing.
shell::Status append_text_file(const std::string &path, const std::string &content);

} // namespace quennivar
