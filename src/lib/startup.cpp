/*
 * Assembles start-up. real_startup_seams binds pthread_create, the generated context builder and
 * the shell's run. run_with configures the app builder with facilities and the command handler,
 * builds the context on its own thread, and then runs the shell.
 */
#include "startup.h"

#include "command_dispatcher.h"
#include "context_thread.h"
#include "manifest/build_app_context.h"
#include "page_assets.h"
#include "shell/dialog.h"
#include "shell/fatal.h"
#include "shell/fs.h"
#include "shell/http.h"
#include "shell/opener.h"

namespace quennivar {

StartupSeams real_startup_seams() {
  return StartupSeams{
      &::pthread_create,
      [](shell::AssetTable assets) { return manifest::build_app_context(std::move(assets)); },
      [](shell::AppBuilder builder, shell::AppContext context) {
        return std::move(builder).run(std::move(context));
      },
  };
}

void run() { run_with(real_startup_seams()); }

void run_with(const StartupSeams &seams) {
  auto builder = shell::AppBuilder::with_defaults()
                     .facility(shell::opener::init({.open_js_links_on_click = true}))
                     .facility(shell::dialog::init())
                     .facility(shell::fs::init())
                     .facility(shell::http::init())
                     .invoke_handler(command_dispatcher);

  shell::AppContext context = build_context_on_thread(seams, make_embedded_assets());

  shell::Status status = seams.run_app(std::move(builder), std::move(context));
  // A failed run goes to shell::fatal, which throws FatalError. main catches that and returns the
  // fatal exit code.
  if (!status) {
    shell::fatal("error while running the application: " + status.error());
  }
}

} // namespace quennivar
