/*
 * Holds a semantic version as three counters plus pre-release and build text.
 */
#pragma once
// Semantic versions: major.minor.patch[-pre][+build].
#include <cstdint>
#include <string>

#include "shell/result.h"

namespace shell {

struct Semver {
  std::uint64_t major = 0, minor = 0, patch = 0;
  std::string pre, build;
  static Result<Semver> parse(const std::string &text);
  std::string to_string() const;
  // The defaulted comparison checks all five fields, so build text affects equality.
  bool operator==(const Semver &) const = default;
};

} // namespace shell
