#include "shell/glob.h"
#include "shell/utf8.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace shell {
namespace {

// Code points of a UTF-8 text; a byte that starts no valid sequence stands
// for itself (offset into a private range) so that it still matches itself.
std::vector<std::uint32_t> code_points(std::string_view s) {
  std::vector<std::uint32_t> out;
  out.reserve(s.size());
  while (!s.empty()) {
    const Utf8Char c = first_utf8_char(s);
    if (c.valid) {
      out.push_back(c.code_point);
      s.remove_prefix(c.length);
    } else {
      out.push_back(0x110000u + static_cast<unsigned char>(s[0]));
      s.remove_prefix(1);
    }
  }
  return out;
}

} // namespace

struct GlobPattern::Token {
  enum class Kind { Literal, AnyChar, AnySequence, Class } kind = Kind::Literal;
  std::uint32_t ch = 0;
  bool negated = false;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;

  static Token of(Kind kind, std::uint32_t ch = 0) {
    Token t;
    t.kind = kind;
    t.ch = ch;
    return t;
  }

  bool matches_one(std::uint32_t c) const {
    switch (kind) {
    case Kind::Literal:
      return c == ch;
    case Kind::AnyChar:
      return true;
    case Kind::Class: {
      bool in = false;
      for (const auto &[lo, hi] : ranges)
        in = in || (c >= lo && c <= hi);
      return in != negated;
    }
    case Kind::AnySequence:
      break;
    }
    return false;
  }
};

GlobPattern::GlobPattern() = default;
GlobPattern::GlobPattern(const GlobPattern &) = default;
GlobPattern::GlobPattern(GlobPattern &&) noexcept = default;
GlobPattern &GlobPattern::operator=(const GlobPattern &) = default;
GlobPattern &GlobPattern::operator=(GlobPattern &&) noexcept = default;
GlobPattern::~GlobPattern() = default;

Result<GlobPattern> GlobPattern::compile(const std::string &pattern) {
  const std::vector<std::uint32_t> p = code_points(pattern);
  auto fail = [](std::size_t pos, const char *msg) {
    return Error{"Pattern syntax error near position " + std::to_string(pos) + ": " + msg};
  };

  GlobPattern out;
  out.source_ = pattern;
  std::size_t i = 0;
  while (i < p.size()) {
    const std::uint32_t c = p[i];
    if (c == '*') {
      std::size_t run = 0;
      while (i + run < p.size() && p[i + run] == '*')
        ++run;
      if (run > 2)
        return fail(i + 2, "wildcards are either regular `*` or recursive `**`");
      // Labels and URLs have no path components to respect, so a recursive
      // wildcard matches as a plain one.
      if (out.tokens_.empty() || out.tokens_.back().kind != Token::Kind::AnySequence)
        out.tokens_.push_back(Token::of(Token::Kind::AnySequence));
      i += run;
    } else if (c == '?') {
      out.tokens_.push_back(Token::of(Token::Kind::AnyChar));
      ++i;
    } else if (c == '[') {
      Token t = Token::of(Token::Kind::Class);
      std::size_t j = i + 1;
      if (j < p.size() && p[j] == '!') {
        t.negated = true;
        ++j;
      }
      const std::size_t first = j;
      // A "]" right after the opening (or "!") is a member, not the end.
      while (j < p.size() && (p[j] != ']' || j == first)) {
        if (j + 2 < p.size() && p[j + 1] == '-' && p[j + 2] != ']') {
          if (p[j + 2] < p[j])
            return fail(j, "invalid range pattern");
          t.ranges.emplace_back(p[j], p[j + 2]);
          j += 3;
        } else {
          t.ranges.emplace_back(p[j], p[j]);
          ++j;
        }
      }
      if (j >= p.size())
        return fail(i, "invalid range pattern");
      out.tokens_.push_back(std::move(t));
      i = j + 1;
    } else if (c == ']') {
      return fail(i, "invalid range pattern");
    } else {
      out.tokens_.push_back(Token::of(Token::Kind::Literal, c));
      ++i;
    }
  }
  return out;
}

bool GlobPattern::matches(const std::string &text) const {
  // Greedy matching that backtracks only to the last "*": every other token
  // takes exactly one character, so this is exact and at worst quadratic.
  const std::vector<std::uint32_t> s = code_points(text);
  std::size_t ti = 0, si = 0;
  std::size_t star_ti = SIZE_MAX, star_si = 0;
  while (si < s.size()) {
    if (ti < tokens_.size() && tokens_[ti].kind == Token::Kind::AnySequence) {
      star_ti = ti++;
      star_si = si;
    } else if (ti < tokens_.size() && tokens_[ti].matches_one(s[si])) {
      ++ti;
      ++si;
    } else if (star_ti != SIZE_MAX) {
      ti = star_ti + 1;
      si = ++star_si;
    } else {
      return false;
    }
  }
  while (ti < tokens_.size() && tokens_[ti].kind == Token::Kind::AnySequence)
    ++ti;
  return ti == tokens_.size();
}

} // namespace shell
