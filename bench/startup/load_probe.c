// Preloaded into the program being measured (LD_PRELOAD): wraps the calls
// that start a web view's load and, when the first load finishes (after
// the document's load event has run), writes the CLOCK_MONOTONIC time in
// nanoseconds to the file named by STARTUP_PROBE_OUT. The program itself is
// not changed, and the floor program is measured the same way.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <webkit2/webkit2.h>

static void on_load_changed(WebKitWebView *view, WebKitLoadEvent event, gpointer data) {
  (void)data;
  static int reported;
  if (event != WEBKIT_LOAD_FINISHED || reported)
    return;
  reported = 1;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const char *path = getenv("STARTUP_PROBE_OUT");
  FILE *out = path ? fopen(path, "w") : NULL;
  if (!out)
    return;
  fprintf(out, "%lld %s\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec,
          webkit_web_view_get_uri(view));
  fclose(out);
}

static void watch(WebKitWebView *view) {
  if (g_object_get_data(G_OBJECT(view), "load-probe"))
    return;
  g_object_set_data(G_OBJECT(view), "load-probe", view);
  g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), NULL);
}

#define REAL(name) ((__typeof__(&name))dlsym(RTLD_NEXT, #name))

void webkit_web_view_load_uri(WebKitWebView *view, const gchar *uri) {
  watch(view);
  REAL(webkit_web_view_load_uri)(view, uri);
}

void webkit_web_view_load_request(WebKitWebView *view, WebKitURIRequest *request) {
  watch(view);
  REAL(webkit_web_view_load_request)(view, request);
}

void webkit_web_view_load_html(WebKitWebView *view, const gchar *content, const gchar *base_uri) {
  watch(view);
  REAL(webkit_web_view_load_html)(view, content, base_uri);
}
