#pragma once
// Owning handles for the GLib objects the backend makes: each releases its
// one reference when it goes out of scope, so no path can leak or release
// twice.
#include <memory>
#include <string>

#include <glib-object.h>

namespace shell::gtk {

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct BytesUnref {
  void operator()(GBytes *bytes) const { g_bytes_unref(bytes); }
};
struct ErrorFree {
  void operator()(GError *error) const { g_error_free(error); }
};
struct GFree {
  void operator()(gpointer memory) const { g_free(memory); }
};

// Takes over a reference the caller owns (a *_new result, or one from
// g_object_ref).
template <typename T> using ObjectPtr = std::unique_ptr<T, ObjectUnref>;
using BytesPtr = std::unique_ptr<GBytes, BytesUnref>;
using ErrorPtr = std::unique_ptr<GError, ErrorFree>;
using CharPtr = std::unique_ptr<gchar, GFree>;

// A GError out-parameter that lands in an ErrorPtr:
//   ErrorOut error; call(..., error.out()); if (error) use(error->message);
class ErrorOut {
public:
  GError **out() { return &raw_; }
  ~ErrorOut() { g_clear_error(&raw_); }
  ErrorOut() = default;
  ErrorOut(const ErrorOut &) = delete;
  ErrorOut &operator=(const ErrorOut &) = delete;
  explicit operator bool() const { return raw_ != nullptr; }
  const GError *operator->() const { return raw_; }

private:
  GError *raw_ = nullptr;
};

// Bytes that read `text` in place and free it with themselves.
inline BytesPtr bytes_taking(std::string text) {
  auto *owner = new std::string(std::move(text));
  return BytesPtr{g_bytes_new_with_free_func(
      owner->data(), owner->size(), [](gpointer p) { delete static_cast<std::string *>(p); },
      owner)};
}

// Connects a handler whose `data` belongs to the connection: it is deleted
// when the instance is finalized or the handler disconnected.
template <typename Data>
gulong connect_owning(gpointer instance, const char *signal, GCallback handler,
                      std::unique_ptr<Data> data) {
  return g_signal_connect_data(
      instance, signal, handler, data.release(),
      [](gpointer p, GClosure *) { delete static_cast<Data *>(p); }, GConnectFlags{});
}

} // namespace shell::gtk
