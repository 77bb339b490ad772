#include "application.h"

#include <cctype>
#include <chrono>
#include <cstdlib>

#include "../backend.h"
#include "../bridge_message.h"
#include "../main_thread.h"

namespace shell::gtk {
namespace {

// How long a task that is still writing when the last window closes may
// take to finish before the process ends.
constexpr std::chrono::milliseconds kFinishTasksLimit{2000};

std::string program_name(const Config &config) {
  if (config.main_binary_name)
    return *config.main_binary_name;
  std::string name;
  for (const char c : config.product_name)
    name += std::isspace(static_cast<unsigned char>(c))
                ? '-'
                : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name.empty() ? "shell-app" : name;
}

[[noreturn]] void end_process() {
  detail::release_main_waiters();
  detail::wait_for_idle_workers(kFinishTasksLimit);
  std::exit(0);
}

} // namespace
} // namespace shell::gtk

namespace shell::backend {

using gtk::Application;

Status run_application(std::vector<FacilityPtr> facilities, CommandHandler handler,
                       AppContext context) {
  // The web process paints its tiles on the CPU unless the user chose
  // otherwise. Painting through GL gives each painting thread a GL context
  // of its own with its compiled shaders: about 40 MB more on a software
  // renderer, for pages of text and boxes that paint as fast on the CPU.
  // The layers are still composited through GL. Set before the web
  // process starts, which inherits it.
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
  // The script engine compiles a function to machine code after a few dozen
  // calls (or some hundreds of loop turns). A page's start-up (a UI library
  // registering its events, a first render) passes that mark for a few
  // dozen functions, and the first compilation brings up the compiler and
  // its code memory: about 2 MB that an idle window keeps. At 3000 (the
  // engine's own mark is 500) start-up stays interpreted; work that repeats
  // passes the mark within milliseconds. Also inherited by the web process.
  g_setenv("JSC_thresholdForJITAfterWarmUp", "3000", FALSE);
  g_set_prgname(gtk::program_name(context.config).c_str());
  if (!context.config.product_name.empty())
    g_set_application_name(context.config.product_name.c_str());
  if (!gtk_init_check(nullptr, nullptr))
    return Error{"failed to initialise GTK: cannot open the display"};
  detail::mark_main_thread();

  auto *app = new Application(std::move(facilities), std::move(handler), std::move(context));
  app->bridge_secret = detail::make_bridge_secret();
  if (app->context.assets)
    app->context.assets->setup();

  app->web_context = webkit_web_context_get_default();
  // One page, loaded once: caching what it loads would only cost memory.
  webkit_web_context_set_cache_model(app->web_context, WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  gtk::register_page_scheme(*app);
  gtk::prepare_automation(*app);

  for (auto &facility : app->facilities)
    facility->setup(app->context);
  for (const auto &window : app->context.config.app.windows)
    if (window.create)
      gtk::create_window(*app, window);

  if (app->open_windows > 0)
    gtk_main();
  gtk::end_process();
}

} // namespace shell::backend
