#pragma once
// The shell's asynchronous runtime: a pool of worker threads on which
// tasks run from start to end, blocking calls allowed.
#include <functional>

namespace shell::runtime {

void spawn(std::function<void()> task);

} // namespace shell::runtime
