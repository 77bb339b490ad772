#include "main_loop.h"

#include <glib.h>

namespace shell::gtk {
namespace {

using Task = std::function<void()>;

gboolean run_posted(gpointer data) {
  (*static_cast<Task *>(data))();
  return G_SOURCE_REMOVE;
}

void delete_posted(gpointer data) { delete static_cast<Task *>(data); }

} // namespace

void post_to_main(std::function<void()> task) {
  // Always queued: g_main_context_invoke would run the task on the calling
  // worker itself whenever the main loop is not running at that moment.
  GSource *source = g_idle_source_new();
  g_source_set_priority(source, G_PRIORITY_DEFAULT);
  g_source_set_callback(source, run_posted, new Task(std::move(task)), delete_posted);
  g_source_attach(source, nullptr);
  g_source_unref(source);
}

} // namespace shell::gtk
