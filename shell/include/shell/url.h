#pragma once
// A small absolute-URL parser: scheme, host, port, path, query, fragment.
#include <optional>
#include <string>

#include "shell/result.h"

namespace shell {

struct Url {
  std::string scheme; // lower case
  std::string host;   // lower case
  std::optional<unsigned> port;
  std::string path = "/";
  std::optional<std::string> query;
  std::optional<std::string> fragment;
  static Result<Url> parse(const std::string &text);
  std::string to_string() const;
  bool operator==(const Url &) const = default;
};

} // namespace shell
