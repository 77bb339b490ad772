/*
 * Encodes and decodes the messages of the page-to-host bridge. A run's secret is 32 hex characters
 * from the system's random source. decode_page_message checks the secret prefix and the kind
 * letter, then parses the [name, arguments] array, retrying once after unpaired surrogate escapes
 * are replaced. For 'b' messages it turns the Latin-1 text back into bytes. Refusal texts go back
 * as JSON strings, and page addresses are checked against the shell's own origin.
 */
#include "bridge_message.h"

#include <array>
#include <cstdio>

#include <sys/random.h>

#include "hex_digit.h"
#include "page_origin.h"

namespace shell::detail {
namespace {

// Reads 4 hex digits at `at`; -1 when they are not all hex.
long hex4(std::string_view text, std::size_t at) {
  // Too few characters left counts as non-hex, so callers read -1 and never index past the end.
  if (at + 4 > text.size())
    return -1;
  long value = 0;
  for (std::size_t i = at; i < at + 4; ++i) {
    const int digit = hex_digit_value(text[i]);
    if (digit < 0)
      return -1;
    value = value * 16 + digit;
  }
  return value;
}

bool is_high_surrogate(long unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(long unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Turns a text of characters U+0000..U+00FF back into the bytes it stands for.
bool latin1_to_bytes(const std::string &text, std::string &bytes) {
  bytes.clear();
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
    } else if ((c == 0xC2 || c == 0xC3) && i + 1 < text.size()) {
      const auto next = static_cast<unsigned char>(text[++i]);
      bytes.push_back(static_cast<char>(((c & 0x03) << 6) | (next & 0x3F)));
    } else {
      // Any higher code point, or a lead byte with nothing after it, means the text does not stand
      // for bytes.
      return false;
    }
  }
  return true;
}

nlohmann::json parse_lenient(std::string_view text) {
  // Parsing without exceptions leaves a discarded value on failure. The repair is tried only then,
  // and a second parse happens only if something was actually replaced.
  auto value = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (value.is_discarded()) {
    std::string repaired(text);
    if (replace_unpaired_surrogate_escapes(repaired))
      value = nlohmann::json::parse(repaired, nullptr, false);
  }
  return value;
}

} // namespace

std::string make_bridge_secret() {
  std::array<unsigned char, 16> random{};
  std::size_t got = 0;
  // getrandom may return fewer bytes than asked, or -1 when interrupted. The loop keeps asking
  // until all 16 bytes are filled.
  while (got < random.size()) {
    const auto n = getrandom(random.data() + got, random.size() - got, 0);
    if (n > 0)
      got += static_cast<std::size_t>(n);
  }
  std::string hex;
  for (const auto byte : random) {
    char pair[3];
    // Two lower-case hex digits per byte give a 32-character prefix.
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

bool replace_unpaired_surrogate_escapes(std::string &json_text) {
  std::string out;
  bool replaced = false;
  std::size_t copied = 0;
  for (std::size_t i = 0; i + 1 < json_text.size(); ++i) {
    if (json_text[i] != '\\')
      continue;
    if (json_text[i + 1] != 'u') {
      ++i; // an escaped character, maybe a backslash: never a \u start
      continue;
    }
    const long unit = hex4(json_text, i + 2);
    bool unpaired = false;
    std::size_t length = 6;
    if (is_high_surrogate(unit)) {
      const bool paired = i + 8 <= json_text.size() && json_text.compare(i + 6, 2, "\\u") == 0 &&
                          is_low_surrogate(hex4(json_text, i + 8));
      if (paired)
        length = 12;
      else
        unpaired = true;
    } else if (is_low_surrogate(unit)) {
      unpaired = true;
    }
    if (unpaired) {
      out.append(json_text, copied, i - copied);
      out += "\\ufffd";
      // Only the lone six-character escape is replaced. Any text after it is copied from here
      // later.
      copied = i + 6;
      replaced = true;
    }
    // Malformed hex makes hex4 return -1, which is neither surrogate kind, so the escape is
    // skipped as six characters.
    i += length - 1;
  }
  if (replaced) {
    out.append(json_text, copied);
    json_text = std::move(out);
  }
  return replaced;
}

std::string error_message_text(std::string_view text) {
  // Dumping with ensure_ascii off and the replace handler turns invalid UTF-8 into U+FFFD instead
  // of throwing.
  return nlohmann::json(std::string(text))
      .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Result<PageCall> decode_page_message(std::string_view message, std::string_view secret) {
  // An empty secret refuses every message, so a prefix that was never set cannot be matched.
  if (secret.empty() || !message.starts_with(secret))
    return Error{std::string(kForeignCallerText)};
  message.remove_prefix(secret.size());
  if (message.empty())
    return Error{std::string(kMalformedCallText)};
  const char kind = message.front();
  message.remove_prefix(1);
  if (kind != 'j' && kind != 'b')
    return Error{std::string(kMalformedCallText)};

  auto call = parse_lenient(message);
  if (!call.is_array() || call.size() != 2 || !call[0].is_string())
    return Error{std::string(kMalformedCallText)};
  PageCall out;
  out.name = std::move(call[0].get_ref<std::string &>());
  if (kind == 'j') {
    out.body.json = std::move(call[1]);
    return out;
  }
  // A bytes call needs its argument as a string whose characters are all below U+0100.
  if (!call[1].is_string() ||
      !latin1_to_bytes(call[1].get_ref<const std::string &>(), out.body.bytes))
    return Error{std::string(kMalformedCallText)};
  out.body.is_bytes = true;
  // A bytes body carries null JSON so that handlers reading JSON see no stale empty object.
  out.body.json = nullptr;
  return out;
}

bool is_own_page_uri(std::string_view uri) {
  if (!uri.starts_with(kPageOrigin))
    return false;
  const auto rest = uri.substr(kPageOrigin.size());
  // The origin must end at a boundary, so an address that merely starts with the origin text and
  // continues the host or port is refused.
  return rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#';
}

} // namespace shell::detail
