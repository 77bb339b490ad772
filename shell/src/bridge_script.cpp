/*
 * Builds the document-start script that defines a frozen window.__SHELL__.invoke. Invoke tags each
 * call with the secret and a kind letter, and sends byte arguments as Latin-1 text made in
 * 8192-byte slices to stay within argument-count limits. It posts the message through the message
 * handler captured at start, and rejects with the host's error text decoded from its JSON string
 * form.
 */
#include "bridge_message.h"

namespace shell::detail {

std::string bridge_script(std::string_view secret) {
  // Kept free of anything the page could replace later: the handler and its
  // postMessage are taken before any page script runs, and the secret never
  // leaves this closure.
  std::string script = R"JS((function () {
  "use strict";
  var handler = window.webkit.messageHandlers.)JS";
  // The handler name must match the one the backend registers for posted messages.
  script += kBridgeHandlerName;
  script += R"JS(;
  var post = handler.postMessage.bind(handler);
  var secret = ")JS";
  // The secret is inserted between quotes unescaped, so it must contain no quote, backslash or
  // line break; a hex secret meets this.
  script += secret;
  script += R"JS(";
  var toString = Object.prototype.toString;
  var fromCharCode = String.fromCharCode;
  var stringify = JSON.stringify;
  function text(e) {
    return e !== null && typeof e === "object" && typeof e.message === "string" ? e.message : String(e);
  }
  var parse = JSON.parse;
  // The host sends its error texts as JSON strings, which keep every character.
  function hostText(e) {
    var t = text(e);
    if (t[0] === '"') {
      try {
        var whole = parse(t);
        if (typeof whole === "string") return whole;
      } catch (_) {}
    }
    return t;
  }
  function fail(e) { throw hostText(e); }
  function bytesOf(value) {
    if (value instanceof ArrayBuffer || toString.call(value) === "[object ArrayBuffer]")
      return new Uint8Array(value);
    if (ArrayBuffer.isView(value))
      return new Uint8Array(value.buffer, value.byteOffset, value.byteLength);
    return null;
  }
  function latin1(bytes) {
    var out = "";
    for (var i = 0; i < bytes.length; i += 8192)
      out += fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return out;
  }
  function invoke(name, args) {
    var message;
    try {
      var bytes = bytesOf(args);
      message = bytes !== null
        ? secret + "b" + stringify([String(name), latin1(bytes)])
        : secret + "j" + stringify([String(name), args === undefined ? {} : args]);
    } catch (e) {
      return Promise.reject(text(e));
    }
    return post(message).then(undefined, fail);
  }
  Object.defineProperty(window, "__SHELL__", { value: Object.freeze({ invoke: invoke }) });
})();
)JS";
  // The script is a self-invoking function, so only the frozen invoke escapes its scope.
  return script;
}

} // namespace shell::detail
