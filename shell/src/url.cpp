/*
 * Parses absolute URLs into scheme, host, optional port, path, query and fragment, and writes them
 * back out. Parsing peels parts off in turn: the scheme ends at the first ':', the fragment starts
 * at the first '#', then the query at the first '?'. An authority is read only when "//" follows,
 * and the schemes named in is_special must have one. A port equal to the scheme's default is
 * dropped and scheme and host are lowercased, so to_string gives a normalized form.
 */
#include "shell/url.h"

#include <cctype>
#include <string_view>

namespace shell {
namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char &c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

bool valid_scheme(std::string_view s) {
  if (s.empty() || std::isalpha(static_cast<unsigned char>(s[0])) == 0)
    return false;
  for (char c : s) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '+' && c != '-' && c != '.')
      return false;
  }
  return true;
}

bool is_special(std::string_view scheme) {
  return scheme == "http" || scheme == "https" || scheme == "ws" || scheme == "wss" ||
         scheme == "ftp" || scheme == "file";
}

std::optional<unsigned> default_port(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws")
    return 80;
  if (scheme == "https" || scheme == "wss")
    return 443;
  if (scheme == "ftp")
    return 21;
  return std::nullopt;
}

bool forbidden_host_char(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  if (u <= 0x20 || u == 0x7f)
    return true;
  switch (c) {
  case '#':
  case '%':
  case '/':
  case ':':
  case '<':
  case '>':
  case '?':
  case '@':
  case '[':
  case '\\':
  case ']':
  case '^':
  case '|':
    return true;
  default:
    return false;
  }
}

// Tabs, newlines and spaces anywhere make the whole URL invalid; they are not stripped.
bool has_control_or_space(std::string_view s) {
  for (char c : s) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == ' ')
      return true;
  }
  return false;
}

} // namespace

Result<Url> Url::parse(const std::string &input) {
  std::string_view text = input;
  if (text.empty())
    return Error{"relative URL without a base"};
  if (has_control_or_space(text))
    return Error{"invalid character in URL"};

  // The scheme ends at the first colon, so "localhost:8080" parses as scheme "localhost" with the
  // opaque path "8080".
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || !valid_scheme(text.substr(0, colon)))
    return Error{"relative URL without a base"};

  Url url;
  url.scheme = lower(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);

  // The fragment is split off before the query, so in "a:b#c?d" the fragment is "c?d".
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    url.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (const std::size_t q = rest.find('?'); q != std::string_view::npos) {
    url.query = std::string(rest.substr(q + 1));
    rest = rest.substr(0, q);
  }

  // Special schemes require "//", so "http:example.com" fails with an empty host.
  if (rest.substr(0, 2) != "//") {
    if (is_special(url.scheme))
      return Error{"empty host"};
    // An opaque URL such as "mailto:someone@example.com".
    url.path = std::string(rest);
    return url;
  }
  rest = rest.substr(2);
  const std::size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  url.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));

  // User information is accepted but not kept: nothing here needs it.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
    authority = authority.substr(at + 1);

  std::string_view host = authority;
  // A bracketed host keeps its brackets. After ']' only ":port" may follow, and inside the
  // brackets only hex digits, ':' and '.' are allowed.
  if (!authority.empty() && authority[0] == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos)
      return Error{"invalid IPv6 address"};
    host = authority.substr(0, close + 1);
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after[0] != ':')
        return Error{"invalid IPv6 address"};
      authority = after;
    } else {
      authority = {};
    }
    for (char c : host.substr(1, host.size() - 2)) {
      if (std::isxdigit(static_cast<unsigned char>(c)) == 0 && c != ':' && c != '.')
        return Error{"invalid IPv6 address"};
    }
  } else if (const std::size_t pc = authority.rfind(':'); pc != std::string_view::npos) {
    // Otherwise the last colon starts the port, and authority keeps the port with its colon.
    host = authority.substr(0, pc);
    authority = authority.substr(pc);
  } else {
    authority = {};
  }

  if (!authority.empty()) { // ":<port>"
    const std::string_view digits = authority.substr(1);
    // A bare colon with no digits means no port.
    if (!digits.empty()) {
      unsigned long port = 0;
      for (char c : digits) {
        if (c < '0' || c > '9')
          return Error{"invalid port number"};
        port = port * 10 + static_cast<unsigned long>(c - '0');
        // The check runs after each digit, so the value never grows past 655359 before it is
        // caught.
        if (port > 65535)
          return Error{"invalid port number"};
      }
      if (default_port(url.scheme) != static_cast<unsigned>(port))
        url.port = static_cast<unsigned>(port);
    }
  }

  if (host.empty()) {
    if (is_special(url.scheme) && url.scheme != "file")
      return Error{"empty host"};
  } else if (host[0] != '[') {
    for (char c : host) {
      if (forbidden_host_char(c))
        return Error{"invalid domain character"};
    }
  }
  url.host = lower(host);
  return url;
}

std::string Url::to_string() const {
  std::string out = scheme;
  out += ':';
  // The "//" is left out only for a hostless, non-special URL whose path does not start with '/',
  // such as a mailto address.
  const bool opaque = host.empty() && !is_special(scheme) && (path.empty() || path[0] != '/');
  if (!opaque) {
    out.append("//").append(host);
    if (port)
      out.append(":").append(std::to_string(*port));
  }
  out += path;
  // Query and fragment are optional, so a present but empty "?" or "#" is written back.
  if (query)
    out.append("?").append(*query);
  if (fragment)
    out.append("#").append(*fragment);
  return out;
}

} // namespace shell
