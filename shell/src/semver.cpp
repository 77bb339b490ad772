/*
 * Parses semantic version strings and prints them back. Parsing works from the right: build
 * metadata is split off at the first '+', then the pre-release at the first '-' of what remains,
 * and major, minor and patch are read from the dot-separated rest. Each piece goes through a
 * helper that returns the first error text it meets. to_string joins the parts again and leaves
 * out an empty pre-release or build.
 */
#include "shell/semver.h"

#include <cctype>
#include <string_view>

namespace shell {
namespace {

bool is_ident_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-'; }

bool all_digits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9')
      return false;
  }
  // Empty text is not treated as a number.
  return !s.empty();
}

// One of major, minor, patch: digits without a leading zero that fit 64 bits.
Result<std::uint64_t> parse_number(std::string_view text, std::string_view what) {
  if (text.empty())
    return Error{"empty " + std::string(what) + " version number"};
  if (!all_digits(text))
    return Error{"unexpected character in " + std::string(what) + " version number"};
  // A lone "0" is allowed, but "01" is not.
  if (text.size() > 1 && text[0] == '0')
    return Error{"invalid leading zero in " + std::string(what) + " version number"};
  std::uint64_t value = 0;
  for (char c : text) {
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // The check happens before multiplying. For 18446744073709551616 the last step compares
    // 1844674407370955161 against (UINT64_MAX - 6) / 10 = 1844674407370955160 and fails, while a
    // final digit of 5 passes and yields UINT64_MAX.
    if (value > (UINT64_MAX - digit) / 10)
      return Error{"value of " + std::string(what) + " version number exceeds u64::MAX"};
    value = value * 10 + digit;
  }
  return value;
}

// Dot-separated identifiers of a pre-release or build part.
Status check_identifiers(std::string_view text, bool numeric_without_leading_zero,
                         std::string_view what) {
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view ident =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // Empty text or doubled, leading or trailing dots give an empty segment, so "1.0.0+" and
    // "1.0.0-a..b" both fail.
    if (ident.empty())
      return Error{"empty identifier segment in " + std::string(what)};
    for (char c : ident) {
      if (!is_ident_char(c))
        return Error{"unexpected character '" + std::string(1, c) + "' in " + std::string(what)};
    }
    // Only all-digit pre-release identifiers are held to this rule: "01" fails, while "0a" and a
    // build identifier of "001" pass.
    if (numeric_without_leading_zero && all_digits(ident) && ident.size() > 1 && ident[0] == '0')
      return Error{"invalid leading zero in " + std::string(what) + " identifier"};
    if (dot == std::string_view::npos)
      return ok_status();
    start = dot + 1;
  }
}

} // namespace

Result<Semver> Semver::parse(const std::string &input) {
  std::string_view text = input;
  if (text.empty())
    return Error{"empty string, expected a semver version"};

  Semver v;
  // The build part is cut first so that a '-' inside it, as in "1.0.0+build-5", is not read as a
  // pre-release.
  const std::size_t plus = text.find('+');
  if (plus != std::string_view::npos) {
    const std::string_view build = text.substr(plus + 1);
    if (Status s = check_identifiers(build, false, "build metadata"); !s)
      return Error{s.error()};
    v.build = std::string(build);
    text = text.substr(0, plus);
  }
  // The first dash starts the pre-release and any later dashes belong to it, so "1.0.0-rc-1" has
  // the pre-release "rc-1".
  const std::size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    const std::string_view pre = text.substr(dash + 1);
    if (Status s = check_identifiers(pre, true, "pre-release"); !s)
      return Error{s.error()};
    v.pre = std::string(pre);
    text = text.substr(0, dash);
  }

  std::uint64_t *fields[] = {&v.major, &v.minor, &v.patch};
  const std::string_view names[] = {"major", "minor", "patch"};
  for (int i = 0; i < 3; ++i) {
    const std::size_t dot = text.find('.');
    const bool last = i == 2;
    if (!last && dot == std::string_view::npos)
      return Error{"unexpected end of input while parsing " + std::string(names[i + 1]) +
                   " version number"};
    const std::string_view part = last ? text : text.substr(0, dot);
    Result<std::uint64_t> n = parse_number(part, names[i]);
    if (!n)
      return Error{n.error()};
    *fields[i] = n.value();
    if (!last)
      text = text.substr(dot + 1);
  }
  return v;
}

std::string Semver::to_string() const {
  std::string out =
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  if (!pre.empty())
    out += "-" + pre;
  if (!build.empty())
    out += "+" + build;
  return out;
}

} // namespace shell
