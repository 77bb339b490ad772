// Being driven by WebDriver is for the test build only: the product build
// compiles these to nothing and never reads arguments or environment for it.
#include "application.h"

namespace shell::gtk {

#ifdef SHELL_AUTOMATION

namespace {

WebKitWebView *on_create_web_view(WebKitAutomationSession *, gpointer data) {
  auto &app = *static_cast<Application *>(data);
  return app.views.empty() ? nullptr : app.views.front()->view;
}

void on_automation_started(WebKitWebContext *, WebKitAutomationSession *session, gpointer data) {
  auto &app = *static_cast<Application *>(data);
  WebKitApplicationInfo *info = webkit_application_info_new();
  webkit_application_info_set_name(info, app.context.config.product_name.c_str());
  const auto &version = app.context.package_info.version;
  webkit_application_info_set_version(info, static_cast<guint64>(version.major),
                                      static_cast<guint64>(version.minor),
                                      static_cast<guint64>(version.patch));
  webkit_automation_session_set_application_info(session, info);
  webkit_application_info_unref(info);
  g_signal_connect(session, "create-web-view", G_CALLBACK(on_create_web_view), &app);
}

void on_view_close(WebKitWebView *, gpointer window) { gtk_widget_destroy(GTK_WIDGET(window)); }

} // namespace

void prepare_automation(Application &app) {
  webkit_web_context_set_automation_allowed(app.web_context, TRUE);
  g_signal_connect(app.web_context, "automation-started", G_CALLBACK(on_automation_started), &app);
  // Lets tests talk to a local https server with a self-signed certificate.
  webkit_website_data_manager_set_tls_errors_policy(
      webkit_web_context_get_website_data_manager(app.web_context),
      WEBKIT_TLS_ERRORS_POLICY_IGNORE);
}

bool controlled_by_automation() { return true; }

void watch_automation_close(PageView &page) {
  g_signal_connect(page.view, "close", G_CALLBACK(on_view_close), page.window);
}

#else

void prepare_automation(Application &) {}
bool controlled_by_automation() { return false; }
void watch_automation_close(PageView &) {}

#endif

} // namespace shell::gtk
