/*
 * Makes each top-level window: a GTK window set up from its WindowConfig, holding a web view with
 * its own content manager, page bridge and navigation guard. create_window keeps the PageView in
 * app.views and counts the window, and the last destroyed window quits the main loop.
 */
#include <climits>

#include "../bridge_message.h"
#include "../page_origin.h"
#include "application.h"
#include "handles.h"

namespace shell::gtk {
namespace {

// Rounds to the nearest logical pixel and clamps: 799.6 gives 800, -5 gives 0, and 1e12 gives
// INT_MAX.
int logical(double px) {
  return px <= 0 ? 0 : px >= INT_MAX ? INT_MAX : static_cast<int>(px + 0.5);
}

void apply_size(GtkWindow *window, const WindowConfig &config) {
  gtk_window_set_default_size(window, logical(config.width), logical(config.height));
  GdkGeometry hints{};
  int mask = 0;
  // When only one minimum is given, the other is 0: min_width 400 alone sets a minimum of 400x0.
  if (config.min_width || config.min_height) {
    hints.min_width = logical(config.min_width.value_or(0));
    hints.min_height = logical(config.min_height.value_or(0));
    mask |= GDK_HINT_MIN_SIZE;
  }
  if (config.max_width || config.max_height) {
    // A missing maximum side is G_MAXINT, so only the given dimension is limited.
    hints.max_width = config.max_width ? logical(*config.max_width) : G_MAXINT;
    hints.max_height = config.max_height ? logical(*config.max_height) : G_MAXINT;
    mask |= GDK_HINT_MAX_SIZE;
  }
  if (mask)
    gtk_window_set_geometry_hints(window, nullptr, &hints, static_cast<GdkWindowHints>(mask));
  // Centering takes precedence over x/y, and a position is used only when both x and y are set.
  if (config.center)
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
  else if (config.x && config.y)
    gtk_window_move(window, logical(*config.x), logical(*config.y));
}

void apply_frame(GtkWindow *window, const WindowConfig &config) {
  gtk_window_set_title(window, config.title.c_str());
  gtk_window_set_resizable(window, config.resizable);
  gtk_window_set_decorated(window, config.decorations);
  gtk_window_set_deletable(window, config.closable);
  gtk_window_set_keep_above(window, config.always_on_top);
  gtk_window_set_keep_below(window, config.always_on_bottom);
  gtk_window_set_skip_taskbar_hint(window, config.skip_taskbar);
  gtk_window_set_accept_focus(window, config.focusable);
  if (config.visible_on_all_workspaces)
    gtk_window_stick(window);
  if (config.maximized)
    gtk_window_maximize(window);
  if (config.fullscreen)
    gtk_window_fullscreen(window);
}

void apply_icon(GtkWindow *window, const std::optional<Image> &icon) {
  // The buffer must hold 4 bytes per pixel: a 32x32 icon needs at least 4096 bytes, or no icon is
  // set.
  if (!icon || icon->width == 0 || icon->height == 0 ||
      icon->rgba.size() < std::size_t{icon->width} * icon->height * 4)
    return;
  // The pixels are the context's constant data, alive as long as the process.
  const BytesPtr pixels{g_bytes_new_static(icon->rgba.data(), icon->rgba.size())};
  // 8-bit RGBA with alpha and a row stride of width*4, which matches the size check above.
  const ObjectPtr<GdkPixbuf> pixbuf{gdk_pixbuf_new_from_bytes(
      pixels.get(), GDK_COLORSPACE_RGB, TRUE, 8, static_cast<int>(icon->width),
      static_cast<int>(icon->height), static_cast<int>(icon->width * 4))};
  gtk_window_set_icon(window, pixbuf.get());
}

WebKitWebView *create_view(Application &app, const WindowConfig &config,
                           WebKitUserContentManager *scripts) {
  // g_object_new is needed because the web context, content manager and automation flag are
  // construction properties.
  auto *view = WEBKIT_WEB_VIEW(
      g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", app.web_context, "user-content-manager",
                   scripts, "is-controlled-by-automation", controlled_by_automation(), nullptr));
  WebKitSettings *settings = webkit_web_view_get_settings(view);
  if (config.user_agent)
    webkit_settings_set_user_agent(settings, config.user_agent->c_str());
  // Developer extras change only when the config sets them; otherwise WebKit's default stays.
  if (config.devtools)
    webkit_settings_set_enable_developer_extras(settings, *config.devtools);
  if (config.javascript_disabled)
    webkit_settings_set_enable_javascript(settings, FALSE);
  GdkRGBA background;
  // A colour that does not parse leaves the view's default background.
  if (config.background_color && gdk_rgba_parse(&background, config.background_color->c_str()))
    webkit_web_view_set_background_color(view, &background);
  return view;
}

std::string page_address(const WindowUrl &url) {
  if (url.kind == WindowUrl::Kind::External)
    return url.value;
  std::string address(detail::kPageOrigin);
  address += '/';
  // One leading slash is dropped, so "/index.html" and "index.html" give the same address.
  address += url.value.starts_with('/') ? url.value.substr(1) : url.value;
  return address;
}

// Once the shell's own page is shown, nothing replaces it: not a dropped
// link or file, not a script setting the location. Leaving would throw away
// everything the page holds. Addresses meant for a browser go through the
// link opener instead.
gboolean on_decide_policy(WebKitWebView *view, WebKitPolicyDecision *decision,
                          WebKitPolicyDecisionType type, gpointer) {
  // Other decisions, such as responses and new windows, are left to WebKit's default handling.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION)
    return FALSE;
  auto *navigation = WEBKIT_NAVIGATION_POLICY_DECISION(decision);
  WebKitNavigationAction *action =
      webkit_navigation_policy_decision_get_navigation_action(navigation);
  const char *target = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const char *current = webkit_web_view_get_uri(view);
  // Allowed when no page or a foreign page is shown (the first load has no current address) or
  // when the target is the shell's own page.
  if (!current || !detail::is_own_page_uri(current) || (target && detail::is_own_page_uri(target)))
    return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void on_window_destroyed(GtkWidget *, gpointer data) {
  auto &app = *static_cast<Application *>(data);
  // When the count reaches zero, gtk_main returns and run_application ends the process.
  if (--app.open_windows == 0)
    gtk_main_quit();
}

} // namespace

PageView &create_window(Application &app, const WindowConfig &config) {
  // The view is stored before any signal is connected, and its unique_ptr keeps the PageView's
  // address fixed while the vector grows.
  auto &page = *app.views.emplace_back(std::make_unique<PageView>());
  page.origin.window_label = config.label;
  page.origin.webview_label = config.label;

  page.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  auto *window = GTK_WINDOW(page.window);
  apply_frame(window, config);
  apply_size(window, config);
  apply_icon(window, app.context.default_window_icon);

  const ObjectPtr<WebKitUserContentManager> scripts{webkit_user_content_manager_new()};
  page.view = create_view(app, config, scripts.get());
  // The bridge and scripts are attached before load_uri, so the first load already gets them at
  // document start.
  attach_page_bridge(app, page, scripts.get());
  watch_automation_close(page);
  g_signal_connect(page.view, "decide-policy", G_CALLBACK(on_decide_policy), nullptr);
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(page.view));

  // A window that is never shown still counts as open and keeps the main loop running until it is
  // destroyed.
  ++app.open_windows;
  g_signal_connect(page.window, "destroy", G_CALLBACK(on_window_destroyed), &app);
  webkit_web_view_load_uri(page.view, page_address(config.url).c_str());
  gtk_widget_show(GTK_WIDGET(page.view));
  // Set before the window is shown, so the first map already follows it.
  gtk_window_set_focus_on_map(window, config.focus);
  if (config.visible)
    gtk_widget_show(page.window);
  return page;
}

} // namespace shell::gtk
