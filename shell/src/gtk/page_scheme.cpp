#include <string>

#include "../page_origin.h"
#include "application.h"
#include "handles.h"
#include "shell/page_file.h"

namespace shell::gtk {
namespace {

void finish_not_found(WebKitURISchemeRequest *request) {
  const ErrorPtr error{g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "Not found")};
  webkit_uri_scheme_request_finish_error(request, error.get());
}

SoupMessageHeaders *extra_headers(const std::map<std::string, std::string> &headers) {
  if (headers.empty())
    return nullptr;
  SoupMessageHeaders *out = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
  for (const auto &[name, value] : headers)
    soup_message_headers_append(out, name.c_str(), value.c_str());
  return out;
}

void on_page_request(WebKitURISchemeRequest *request, gpointer data) {
  const auto &app = *static_cast<const Application *>(data);
  const char *path = webkit_uri_scheme_request_get_path(request);
  auto file =
      app.context.assets ? resolve_page_file(*app.context.assets, path ? path : "/") : std::nullopt;
  if (!file) {
    finish_not_found(request);
    return;
  }

  // The stream reads the decoded bytes in place; they are freed with it.
  const gint64 size = static_cast<gint64>(file->bytes.size());
  const BytesPtr bytes = bytes_taking(std::move(file->bytes));
  const ObjectPtr<GInputStream> stream{g_memory_input_stream_new_from_bytes(bytes.get())};
  const ObjectPtr<WebKitURISchemeResponse> response{
      webkit_uri_scheme_response_new(stream.get(), size)};
  webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
  // Module scripts run only when served with a script type, which the
  // content types of ".js" and ".mjs" are.
  webkit_uri_scheme_response_set_content_type(response.get(), file->mime_type.c_str());
  if (SoupMessageHeaders *headers = extra_headers(app.context.config.app.security.headers))
    webkit_uri_scheme_response_set_http_headers(response.get(), headers); // takes ownership
  webkit_uri_scheme_request_finish_with_response(request, response.get());
}

} // namespace

void register_page_scheme(Application &app) {
  const std::string scheme(detail::kPageScheme);
  webkit_web_context_register_uri_scheme(app.web_context, scheme.c_str(), on_page_request, &app,
                                         nullptr);
  // Secure (so the page is a secure context) and CORS-enabled, but not
  // local: a local scheme keeps the page's own module script from loading.
  WebKitSecurityManager *security = webkit_web_context_get_security_manager(app.web_context);
  webkit_security_manager_register_uri_scheme_as_secure(security, scheme.c_str());
  webkit_security_manager_register_uri_scheme_as_cors_enabled(security, scheme.c_str());
}

} // namespace shell::gtk
