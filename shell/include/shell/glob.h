#pragma once
// Glob patterns for window and web-view labels ("*", "?", "[...]").
#include <string>

#include "shell/result.h"

namespace shell {

class GlobPattern {
public:
  static Result<GlobPattern> compile(const std::string &pattern);
  bool matches(const std::string &text) const;
  const std::string &source() const { return source_; }
  bool operator==(const GlobPattern &o) const { return source_ == o.source_; }

private:
  std::string source_;
};

} // namespace shell
