#pragma once
// The running application: what the builder collected, the context, and the
// GTK and WebKit objects made from them. One exists per process; it is
// never destroyed, as the process ends from inside its run.
#include <memory>
#include <string>
#include <vector>

#include <webkit2/webkit2.h>

#include "../routing.h"
#include "shell/app.h"

namespace shell::gtk {

struct PageView {
  GtkWidget *window = nullptr;
  WebKitWebView *view = nullptr;
  CallOrigin origin; // kept up to date with the view's address
};

struct Application {
  Application(std::vector<FacilityPtr> facilities_in, CommandHandler handler_in,
              AppContext context_in)
      : facilities(std::move(facilities_in)), handler(std::move(handler_in)),
        context(std::move(context_in)), router(facilities, handler, context.checker) {}

  std::vector<FacilityPtr> facilities;
  CommandHandler handler;
  AppContext context;
  detail::Router router;
  std::string bridge_secret;
  WebKitWebContext *web_context = nullptr;
  JSCContext *reply_context = nullptr; // makes the values sent back to pages
  std::vector<std::unique_ptr<PageView>> views;
  int open_windows = 0;
};

// Pieces of the run, one module each.
void register_page_scheme(Application &app);
void attach_page_bridge(Application &app, PageView &page, WebKitUserContentManager *scripts);
PageView &create_window(Application &app, const WindowConfig &config);
void prepare_automation(Application &app);
bool controlled_by_automation();
void watch_automation_close(PageView &page);

} // namespace shell::gtk
