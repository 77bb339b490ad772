#pragma once
// Handing work to the thread that runs the GTK main loop.
#include <functional>

namespace shell::gtk {

// Queues `task` on the default GLib main context; safe from any thread.
void post_to_main(std::function<void()> task);

} // namespace shell::gtk
