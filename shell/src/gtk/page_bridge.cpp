/*
 * Carries calls from the shell's page to the router and sends back their answers. WebKit hands
 * each message to on_page_message, which checks the sender's page and secret, decodes the call and
 * routes it with a PageResponder. That responder turns the JSON answer into a JSC value and
 * replies on the main thread, posting there when answered from a worker. attach_page_bridge must
 * run once per page before its first load, because it registers the handler and adds the
 * document-start scripts.
 */
#include <cstring>
#include <utility>

#include <jsc/jsc.h>

#include "../bridge_message.h"
#include "../main_thread.h"
#include "../page_origin.h"
#include "application.h"
#include "handles.h"
#include "main_loop.h"
#include "shell/utf8.h"

namespace shell::gtk {
namespace {

constexpr const char *kUnansweredText = "The command ended without an answer";

JSCValue *string_value(JSCContext *js, const std::string &text) {
  // Text holding a NUL byte or invalid UTF-8 goes through bytes: c_str() would stop at the first
  // NUL, so "a\0b" would reach the page as "a".
  if (text.find('\0') == std::string::npos && is_valid_utf8(text))
    return jsc_value_new_string(js, text.c_str());
  const std::string valid = to_valid_utf8(text);
  const BytesPtr bytes{g_bytes_new(valid.data(), valid.size())};
  return jsc_value_new_string_from_bytes(js, bytes.get());
}

JSCValue *to_js_value(JSCContext *js, const nlohmann::json &value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
  case Type::boolean:
    return jsc_value_new_boolean(js, value.get<bool>());
  case Type::number_integer:
  case Type::number_unsigned:
  case Type::number_float:
    // Every number becomes a double, so integers above 2^53 are rounded.
    return jsc_value_new_number(js, value.get<double>());
  case Type::string:
    return string_value(js, value.get_ref<const std::string &>());
  case Type::object:
  case Type::array:
  case Type::binary: {
    // The replace handler turns invalid UTF-8 into U+FFFD instead of throwing, so dumping cannot
    // fail here.
    const auto text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (JSCValue *parsed = jsc_value_new_from_json(js, text.c_str()))
      return parsed;
    return jsc_value_new_null(js);
  }
  default:
    return jsc_value_new_null(js);
  }
}

// Each reply function takes over the reference on `reply`.
void reply_value(WebKitScriptMessageReply *reply, JSCContext *js, const nlohmann::json &value) {
  const ObjectPtr<JSCValue> js_value{to_js_value(js, value)};
  webkit_script_message_reply_return_value(reply, js_value.get());
  webkit_script_message_reply_unref(reply);
}

// Does not release `reply`: on_page_message uses it for a reply it does not own, while reply_error
// takes over a reference.
void return_error(WebKitScriptMessageReply *reply, std::string_view message) {
  const std::string text = detail::error_message_text(message);
  webkit_script_message_reply_return_error_message(reply, text.c_str());
}

void reply_error(WebKitScriptMessageReply *reply, const std::string &message) {
  return_error(reply, message);
  webkit_script_message_reply_unref(reply);
}

// Answers on the main thread: at once when already there (a handler that
// answers inside the call costs no extra turn of the loop), otherwise
// through the main loop.
class PageResponder final : public Responder {
public:
  // Takes its own reference, so the reply outlives the signal emission while a worker answers it
  // later.
  PageResponder(WebKitScriptMessageReply *reply, JSCContext *js)
      : reply_(webkit_script_message_reply_ref(reply)), js_(js) {}
  // Settles the page's promise even when a handler drops its responder without answering.
  ~PageResponder() override {
    if (!answered())
      reject(kUnansweredText);
  }

protected:
  void send_resolve(nlohmann::json value) override {
    // Moves the reference out of the responder; reply_value or reply_error releases it, on this
    // thread or in the posted task.
    auto *reply = std::exchange(reply_, nullptr);
    if (detail::on_main_thread())
      reply_value(reply, js_, value);
    else
      post_to_main([reply, js = js_, value = std::move(value)] { reply_value(reply, js, value); });
  }
  void send_reject(std::string message) override {
    auto *reply = std::exchange(reply_, nullptr);
    if (detail::on_main_thread())
      reply_error(reply, message);
    else
      post_to_main([reply, message = std::move(message)] { reply_error(reply, message); });
  }

private:
  WebKitScriptMessageReply *reply_;
  JSCContext *js_;
};

struct BridgeTarget {
  Application &app;
  PageView &page;
};

gboolean on_page_message(WebKitUserContentManager *, JSCValue *message,
                         WebKitScriptMessageReply *reply, gpointer data) {
  auto &[app, page] = *static_cast<BridgeTarget *>(data);
  // The address is the top page's; the secret in the message proves that
  // the shell's own script in that page sent it, not some frame inside it.
  const char *uri = webkit_web_view_get_uri(page.view);
  // Returning TRUE tells WebKit the reply was handled; it has already been answered with an error
  // here.
  if (!uri || !detail::is_own_page_uri(uri) || !jsc_value_is_string(message)) {
    return_error(reply, detail::kForeignCallerText);
    return TRUE;
  }
  const CharPtr text{jsc_value_to_string(message)};
  auto call = detail::decode_page_message(text.get(), app.bridge_secret);
  if (!call) {
    return_error(reply, call.error());
    return TRUE;
  }
  // Replies are made in the context WebKit reads messages into (a context
  // of the shell's own, made before WebKit starts, keeps pages from loading).
  if (!app.reply_context)
    app.reply_context = JSC_CONTEXT(g_object_ref(jsc_value_get_context(message)));
  // Keeps the origin given to the router in step with the page's current address.
  if (page.origin.url != uri)
    page.origin.url = uri;

  Invoke invoke{std::move(call.value().name), std::move(call.value().body),
                std::make_shared<PageResponder>(reply, app.reply_context)};
  app.router.route(invoke, page.origin);
  return TRUE;
}

void add_page_script(WebKitUserContentManager *scripts, const std::string &source) {
  // Only the shell's own page gets the bridge and the facilities' scripts.
  static const std::string own_pages = std::string(detail::kPageOrigin) + "/*";
  const gchar *allow[] = {own_pages.c_str(), nullptr};
  // Top frame only and injected at document start, so frames get no bridge and the page's own
  // scripts find it already defined.
  WebKitUserScript *script =
      webkit_user_script_new(source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                             WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
  webkit_user_content_manager_add_script(scripts, script);
  webkit_user_script_unref(script);
}

} // namespace

void attach_page_bridge(Application &app, PageView &page, WebKitUserContentManager *scripts) {
  page.origin.local = true;
  webkit_user_content_manager_register_script_message_handler_with_reply(
      scripts, detail::kBridgeHandlerName, nullptr);
  const std::string signal =
      std::string("script-message-with-reply-received::") + detail::kBridgeHandlerName;
  // The connection owns the BridgeTarget. Its references stay valid because the Application is
  // never destroyed and each PageView sits behind its own unique_ptr.
  connect_owning(scripts, signal.c_str(), G_CALLBACK(on_page_message),
                 std::make_unique<BridgeTarget>(app, page));

  // The bridge, holding the secret, is added before the facilities' and start-up scripts.
  add_page_script(scripts, detail::bridge_script(app.bridge_secret));
  for (const auto &facility : app.facilities)
    for (const auto &source : facility->page_scripts())
      add_page_script(scripts, source);
  if (app.context.startup_scripts)
    for (const auto source : *app.context.startup_scripts)
      add_page_script(scripts, std::string(source));
}

} // namespace shell::gtk
