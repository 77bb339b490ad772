// The floor for the start-up benchmark: the least a WebKitGTK program does
// to show a page. One 780 x 620 window, one web view, an empty document,
// with the settings the shell gives every program it runs (not those a
// program chooses for itself), so the product pays only for its own page.
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

int main(int argc, char **argv) {
  // As the shell does: the web process paints on the CPU.
  g_setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "1", FALSE);
  // As the shell does: the script engine compiles only code that repeats.
  g_setenv("JSC_thresholdForJITAfterWarmUp", "3000", FALSE);
  gtk_init(&argc, &argv);
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "empty");
  gtk_window_set_default_size(GTK_WINDOW(window), 780, 620);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  webkit_web_context_set_cache_model(webkit_web_context_get_default(),
                                     WEBKIT_CACHE_MODEL_DOCUMENT_VIEWER);
  GtkWidget *view = webkit_web_view_new();
  gtk_container_add(GTK_CONTAINER(window), view);
  webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), "<!doctype html><title>empty</title>", NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
