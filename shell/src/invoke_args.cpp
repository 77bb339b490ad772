/*
 * Fetches a named string argument from a page call's JSON body, or builds an error text that names
 * the key, the command and the kind of value actually found. Floating-point values in that text
 * are printed in their shortest round-trip form.
 */
#include <algorithm>
#include <charconv>
#include <string>

#include "shell/invoke.h"

namespace shell {
namespace {

// Shortest text that reads back as the same double, with a bare exponent
// ("1e300", "1e-7") and a decimal point on whole numbers ("5.0").
std::string float_text(double value) {
  char buf[64];
  // With no format given, to_chars writes the shortest text that reads back as the same double,
  // and on failure the text stays empty. For example, 1e300 comes out as "1e+300" and loses its
  // '+' below to give "1e300", while 1e-7 comes out as "1e-07" and becomes "1e-7".
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? end : buf);
  if (auto e = text.find('e'); e != std::string::npos) {
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    std::string sign;
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
      sign = exponent[0] == '-' ? "-" : "";
      exponent.erase(0, 1);
    }
    // At least one exponent digit is kept: "00" becomes "0" and "07" becomes "7".
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "e" + sign + exponent;
  }
  // Whole numbers get ".0", so 5 becomes "5.0"; "inf" and "nan" contain an 'n' and are left alone.
  if (text.find_first_of(".n") == std::string::npos) {
    text += ".0";
  }
  return text;
}

// Names the JSON kind for the "invalid type" message; string and discarded values fall through to
// the generic text.
std::string found_type(const nlohmann::json &value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
  case Type::null:
    return "unit value";
  case Type::boolean:
    return value.get<bool>() ? "boolean `true`" : "boolean `false`";
  case Type::number_integer:
    return "integer `" + std::to_string(value.get<std::int64_t>()) + "`";
  case Type::number_unsigned:
    return "integer `" + std::to_string(value.get<std::uint64_t>()) + "`";
  case Type::number_float:
    return "floating point `" + float_text(value.get<double>()) + "`";
  case Type::array:
    return "sequence";
  case Type::object:
    return "map";
  case Type::binary:
    return "byte array";
  case Type::string:
  case Type::discarded:
  default:
    return "unknown value";
  }
}

} // namespace

Result<std::string> string_arg(const Invoke &invoke, std::string_view key) {
  std::string prefix = "invalid args `";
  prefix.append(key);
  // For key "url" of command "open_url", every error below starts with "invalid args `url` for
  // command `open_url`: ".
  prefix += "` for command `" + invoke.name + "`: ";
  if (invoke.body.is_bytes) {
    return Error{prefix + "command " + invoke.name + " expected a value for key " +
                 std::string(key) + " but the IPC call used a bytes payload"};
  }
  const nlohmann::json &args = invoke.body.json;
  // A body that is not an object is reported as lacking the key, not as having the wrong type.
  auto it = args.is_object() ? args.find(key) : args.end();
  if (!args.is_object() || it == args.end()) {
    return Error{prefix + "command " + invoke.name + " missing required key " + std::string(key)};
  }
  if (!it->is_string()) {
    return Error{prefix + "invalid type: " + found_type(*it) + ", expected a string"};
  }
  return it->get<std::string>();
}

} // namespace shell
