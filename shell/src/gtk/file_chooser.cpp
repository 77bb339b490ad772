#include "file_chooser.h"

#include <memory>
#include <optional>

#include <gtk/gtk.h>

#include "../main_thread.h"
#include "handles.h"
#include "main_loop.h"
#include "shell/dialog.h"
#include "shell/utf8.h"

namespace shell::gtk {
namespace {

using dialog::FileFilter;
using Chooser = ObjectPtr<GtkFileChooserNative>;

struct ChooserRequest {
  bool save = false;
  std::string current_name; // save only: the file-name box's text
  std::vector<FileFilter> filters;
};

struct PendingChoice {
  ChooserRequest request;
  Chooser chooser; // held from show until the response
  std::optional<std::string> path;
  detail::MainSignal done;
};

Chooser make_chooser(const ChooserRequest &request) {
  // No title, no owner window: the platform's defaults.
  Chooser native{gtk_file_chooser_native_new(
      nullptr, nullptr, request.save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      nullptr, nullptr)};
  auto *chooser = GTK_FILE_CHOOSER(native.get());
  // Not modal, so the window stays usable and several choosers may be open.
  gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(native.get()), FALSE);
  if (!request.save) {
    // Without a folder, GTK opens an open dialog on its recent files with the
    // location bar hidden; Ctrl+L then reveals the bar in an animation and
    // focuses its entry before the first frame maps it, so what is typed at
    // once goes to a widget not yet realized (GTK criticals) and is lost. In
    // the home folder the bar is shown from the start.
    gtk_file_chooser_set_current_folder(chooser, g_get_home_dir());
  } else {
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
  const CharPtr filename{gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(native))};
  if (!filename)
    return std::nullopt;
  return to_valid_utf8(filename.get());
}

void on_response(GtkNativeDialog *native, int response, gpointer data) {
  auto &pending = **static_cast<std::shared_ptr<PendingChoice> *>(data);
  pending.path = chosen_path(GTK_FILE_CHOOSER_NATIVE(native), response);
  pending.done.raise();
  // Drops the chooser: once the emission ends, it is finalized and with it
  // this connection's share of `pending`.
  pending.chooser.reset();
}

std::optional<std::string> run_file_chooser(ChooserRequest request) {
  if (detail::on_main_thread()) {
    // The main thread cannot wait for its own loop: run a nested one.
    const Chooser native = make_chooser(request);
    const int response = gtk_native_dialog_run(GTK_NATIVE_DIALOG(native.get()));
    return chosen_path(native.get(), response);
  }
  auto pending = std::make_shared<PendingChoice>();
  pending->request = std::move(request);
  post_to_main([pending] {
    pending->chooser = make_chooser(pending->request);
    connect_owning(pending->chooser.get(), "response", G_CALLBACK(on_response),
                   std::make_unique<std::shared_ptr<PendingChoice>>(pending));
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(pending->chooser.get()));
  });
  if (!pending->done.wait())
    return std::nullopt;
  return std::move(pending->path);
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

} // namespace shell::gtk

namespace shell::dialog {

std::optional<std::string> blocking_save_file(const std::string &default_name,
                                              const std::vector<FileFilter> &filters) {
  return gtk::run_file_chooser({.save = true, .current_name = default_name, .filters = filters});
}

std::optional<std::string> blocking_pick_file(const std::vector<FileFilter> &filters) {
  return gtk::run_file_chooser({.save = false, .current_name = {}, .filters = filters});
}

} // namespace shell::dialog
