#pragma once
// The page side of the command bridge and the messages it sends.
//
// Each call travels as one text: the page's secret prefix, a kind letter
// ('j' for JSON arguments, 'b' for raw bytes) and the JSON array
// [name, arguments]; bytes travel as a text whose characters are the byte
// values 0-255. Only the script the shell puts into its own page knows the
// prefix, so a message without it comes from some other page or frame.
#include <string>
#include <string_view>

#include "shell/invoke.h"
#include "shell/result.h"

namespace shell::detail {

// The name under which the page posts its messages.
inline constexpr const char *kBridgeHandlerName = "shell";

// A fresh random prefix (hex text) for one run of the application.
std::string make_bridge_secret();

// The document-start script that defines window.__SHELL__.invoke.
std::string bridge_script(std::string_view secret);

struct PageCall {
  std::string name;
  InvokeBody body;
};

inline constexpr std::string_view kForeignCallerText =
    "Calls are accepted only from the application's own page";
inline constexpr std::string_view kMalformedCallText = "The command message could not be read";

// The text a call is refused with, as the bridge script reads it back: a
// JSON string, so that characters a C string cannot carry (NUL) arrive too.
std::string error_message_text(std::string_view text);

// Reads one message; the error is the text the page is answered with.
Result<PageCall> decode_page_message(std::string_view message, std::string_view secret);

// Replaces "\uXXXX" escapes of unpaired UTF-16 surrogates in JSON text with
// "\uFFFD" (the page's strings may hold them; JSON readers refuse them).
// Gives false when there was nothing to replace.
bool replace_unpaired_surrogate_escapes(std::string &json_text);

// Whether a page address belongs to the shell's own page origin.
bool is_own_page_uri(std::string_view uri);

} // namespace shell::detail
