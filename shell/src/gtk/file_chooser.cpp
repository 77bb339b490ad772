#include "../file_chooser.h"

#include <memory>

#include <gtk/gtk.h>

#include "../main_thread.h"

namespace shell::detail {
namespace {

struct PendingChoice {
  FileChooserRequest request;
  std::optional<std::string> path;
  MainSignal done;
};

GtkFileChooserNative *make_chooser(const FileChooserRequest &request) {
  // No title, no owner window, no start folder: the platform's defaults.
  GtkFileChooserNative *native = gtk_file_chooser_native_new(
      nullptr, nullptr, request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      nullptr, nullptr);
  auto *chooser = GTK_FILE_CHOOSER(native);
  // Not modal, so the window stays usable and several choosers may be open.
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native), FALSE);
  if (request.save) {
    gtk_file_chooser_set_current_name(chooser, request.current_name.c_str());
    // Choosing a file that exists is confirmed first, as people expect of a
    // save dialog: the next write replaces what the file holds.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
  }
  for (const auto &filter : request.filters) {
    GtkFileFilter *gtk_filter = gtk_file_filter_new();
    gtk_file_filter_set_name(gtk_filter, filter.name.c_str());
    for (const auto &extension : filter.extensions)
      gtk_file_filter_add_pattern(gtk_filter, extension_pattern(extension).c_str());
    gtk_file_chooser_add_filter(chooser, gtk_filter); // takes the floating reference
  }
  return native;
}

std::optional<std::string> chosen_path(GtkFileChooserNative *native, int response) {
  if (response != GTK_RESPONSE_ACCEPT)
    return std::nullopt;
  gchar *filename = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(native));
  if (!filename)
    return std::nullopt;
  gchar *valid = g_utf8_make_valid(filename, -1);
  std::string path(valid);
  g_free(valid);
  g_free(filename);
  return path;
}

void on_response(GtkNativeDialog *native, int response, gpointer data) {
  auto *pending = static_cast<std::shared_ptr<PendingChoice> *>(data);
  (*pending)->path = chosen_path(GTK_FILE_CHOOSER_NATIVE(native), response);
  (*pending)->done.raise();
  delete pending;
  g_object_unref(native);
}

} // namespace

std::string extension_pattern(const std::string &extension) {
  if (extension == "*")
    return "*";
  std::string pattern = "*.";
  for (const char c : extension) {
    const char lower = g_ascii_tolower(c), upper = g_ascii_toupper(c);
    if (lower != upper) {
      pattern += '[';
      pattern += lower;
      pattern += upper;
      pattern += ']';
    } else if (c == '*' || c == '?' || c == '[' || c == ']' || c == '\\') {
      pattern += '[';
      pattern += c;
      pattern += ']';
    } else {
      pattern += c;
    }
  }
  return pattern;
}

std::optional<std::string> run_file_chooser(FileChooserRequest request) {
  if (on_main_thread()) {
    // The main thread cannot wait for its own loop: run a nested one.
    GtkFileChooserNative *native = make_chooser(request);
    const int response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(native));
    auto path = chosen_path(native, response);
    g_object_unref(native);
    return path;
  }
  auto pending = std::make_shared<PendingChoice>();
  pending->request = std::move(request);
  post_to_main([pending] {
    GtkFileChooserNative *native = make_chooser(pending->request);
    g_signal_connect(native, "response", G_CALLBACK(on_response),
                     new std::shared_ptr<PendingChoice>(pending));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(native));
  });
  if (!pending->done.wait())
    return std::nullopt;
  return std::move(pending->path);
}

} // namespace shell::detail
