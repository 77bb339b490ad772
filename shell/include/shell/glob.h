#pragma once
// Glob patterns for window and web-view labels and for URLs: "*" (any run of
// characters, "/" included; "**" the same), "?" (one character), "[...]" and
// "[!...]" (one character of, or not of, a set with "a-z" ranges).
#include <string>
#include <vector>

#include "shell/result.h"

namespace shell {

class GlobPattern {
public:
  // Error text: "Pattern syntax error near position <n>: <message>".
  static Result<GlobPattern> compile(const std::string &pattern);
  bool matches(const std::string &text) const;
  const std::string &source() const { return source_; }
  bool operator==(const GlobPattern &o) const { return source_ == o.source_; }

  GlobPattern();
  GlobPattern(const GlobPattern &);
  GlobPattern(GlobPattern &&) noexcept;
  GlobPattern &operator=(const GlobPattern &);
  GlobPattern &operator=(GlobPattern &&) noexcept;
  ~GlobPattern();

private:
  struct Token;
  std::string source_;
  std::vector<Token> tokens_;
};

} // namespace shell
