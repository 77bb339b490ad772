// A window that offers one address to drag, as a browser's link does: the
// navigation test drops it on the program's window. Built by that test.
#include <gtk/gtk.h>

// Set once from the first argument before the main loop starts; each drop reads it, and so does
// the label.
static const char *address;

static void on_get(GtkWidget *widget G_GNUC_UNUSED, GdkDragContext *context G_GNUC_UNUSED,
                   GtkSelectionData *data, guint info, guint time G_GNUC_UNUSED,
                   gpointer user_data G_GNUC_UNUSED) {
  // Main gives info 1 to both the text/uri-list and _NETSCAPE_URL targets, so either one gets the
  // address as a one-entry, NULL-ended URI list; info 2 (text/plain) gets it as text, its length
  // taken up to the terminating NUL.
  if (info == 1) {
    gchar *uris[] = {(gchar *)address, NULL};
    gtk_selection_data_set_uris(data, uris);
  } else {
    gtk_selection_data_set_text(data, address, -1);
  }
}

int main(int argc, char **argv) {
  gtk_init(&argc, &argv);
  // gtk_init runs first so that it takes its own options out of argv before the address is looked
  // for; without an address the exit code is 2.
  if (argc < 2)
    return 2;
  address = argv[1];
  GtkWidget *window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), "drag source");
  gtk_window_set_default_size(GTK_WINDOW(window), 160, 80);
  // An event box, because a label has no window of its own to receive the button presses that
  // start a drag.
  GtkWidget *box = gtk_event_box_new();
  gtk_container_add(GTK_CONTAINER(box), gtk_label_new(address));
  gtk_container_add(GTK_CONTAINER(window), box);
  GtkTargetEntry targets[] = {{(gchar *)"text/uri-list", 0, 1},
                              {(gchar *)"_NETSCAPE_URL", 0, 1},
                              {(gchar *)"text/plain", 0, 2}};
  // The count 3 must match the targets array above; a drag starts with the first button.
  gtk_drag_source_set(box, GDK_BUTTON1_MASK, targets, 3, GDK_ACTION_COPY | GDK_ACTION_LINK);
  g_signal_connect(box, "drag-data-get", G_CALLBACK(on_get), NULL);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
