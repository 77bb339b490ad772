/*
 * Opens an address with the platform's default handler without blocking. The responder is boxed on
 * the heap and passed through GIO's async launch, and the completion callback takes the box back
 * to resolve or reject it.
 */
#include <memory>

#include <gio/gio.h>

#include "../backend.h"
#include "handles.h"

namespace shell::backend {
namespace {

void launched(GObject *, GAsyncResult *result, gpointer data) {
  const std::unique_ptr<ResponderPtr> responder(static_cast<ResponderPtr *>(data));
  gtk::ErrorOut error;
  if (g_app_info_launch_default_for_uri_finish(result, error.out()))
    (*responder)->resolve(nullptr);
  else
    (*responder)->reject(error ? error->message : "The address could not be opened");
}

} // namespace

void open_with_default_handler(const std::string &url, ResponderPtr responder) {
  auto data = std::make_unique<ResponderPtr>(std::move(responder));
  g_app_info_launch_default_for_uri_async(url.c_str(), nullptr, nullptr, launched, data.release());
}

} // namespace shell::backend
