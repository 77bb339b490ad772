/*
 * Checks three parsers against fixed tables of good and bad input. Semver must print every
 * accepted version back exactly. Url prints a normalised form of what it accepts. GlobPattern
 * matches only whole texts and reports syntax errors with a fixed prefix.
 */
#include <gtest/gtest.h>

#include "shell/glob.h"
#include "shell/semver.h"
#include "shell/url.h"

namespace {

// UINT64_MAX is the largest accepted major version; one more is refused below. Pre-release and
// build parts are kept as text, so "+001" keeps its zeros.
TEST(Semver, ParsesAndPrints) {
  const struct {
    const char *text;
    std::uint64_t major, minor, patch;
    const char *pre, *build;
  } good[] = {
      {"1.0.0", 1, 0, 0, "", ""},
      {"0.0.0", 0, 0, 0, "", ""},
      {"1.2.3-alpha.1+build.5", 1, 2, 3, "alpha.1", "build.5"},
      {"1.2.3-0a.x-y", 1, 2, 3, "0a.x-y", ""},
      {"1.2.3+001", 1, 2, 3, "", "001"},
      {"18446744073709551615.0.0", UINT64_MAX, 0, 0, "", ""},
  };
  for (const auto &g : good) {
    const auto v = shell::Semver::parse(g.text);
    ASSERT_TRUE(v.ok()) << g.text << ": " << v.error();
    EXPECT_EQ(v.value(), (shell::Semver{g.major, g.minor, g.patch, g.pre, g.build})) << g.text;
    EXPECT_EQ(v.value().to_string(), g.text);
  }
}

TEST(Semver, RefusesMalformedVersions) {
  // Leading zeros are refused in numeric fields and numeric pre-release identifiers ("1.0.0-01"),
  // but allowed in alphanumeric ones ("0a"). Empty identifiers, underscores, extra parts,
  // surrounding spaces and non-ASCII are refused.
  for (const char *bad : {"", "1", "1.0", "1.0.", ".0.0", "01.0.0", "1.00.0", "1.0.0-", "1.0.0+",
                          "1.0.0-01", "1.0.0-a..b", "1.0.0+a_b", "1.0.0.0", "a.b.c", " 1.0.0",
                          "1.0.0 ", "-1.0.0", "18446744073709551616.0.0", "1.0.0-é"}) {
    const auto v = shell::Semver::parse(bad);
    EXPECT_FALSE(v.ok()) << '"' << bad << '"';
    if (!v.ok()) {
      EXPECT_FALSE(v.error().empty());
    }
  }
}

TEST(Url, ParsesAbsoluteAddresses) {
  const auto dev = shell::Url::parse("http://localhost:1420/");
  ASSERT_TRUE(dev.ok());
  EXPECT_EQ(dev.value().scheme, "http");
  EXPECT_EQ(dev.value().host, "localhost");
  EXPECT_EQ(dev.value().port, 1420u);
  EXPECT_EQ(dev.value().path, "/");
  EXPECT_EQ(dev.value().to_string(), "http://localhost:1420/");

  // Printing lowercases scheme and host, drops https's default port 443 and the user info, adds
  // "/" for an empty path, and keeps IPv6 brackets. mailto: and file: forms print as given.
  const struct {
    const char *text, *printed;
  } good[] = {
      {"HTTPS://Example.COM", "https://example.com/"},
      {"https://example.com:443/a?b=1#c", "https://example.com/a?b=1#c"},
      {"http://user:pw@host:8080/p", "http://host:8080/p"},
      {"http://[::1]:3000/", "http://[::1]:3000/"},
      {"mailto:someone@example.com", "mailto:someone@example.com"},
      {"file:///tmp/x", "file:///tmp/x"},
  };
  for (const auto &g : good) {
    const auto u = shell::Url::parse(g.text);
    ASSERT_TRUE(u.ok()) << g.text << ": " << u.error();
    EXPECT_EQ(u.value().to_string(), g.printed);
  }
}

TEST(Url, RefusesBadInput) {
  for (const char *bad : {"", "localhost", "://x", "1http://x", "http://", "http:///x",
                          "http://a b/", "http://host:99999/", "http://host:12a/", "http://[::1/",
                          "http://ho<st/", "http://x/\n", "https:example.com"}) {
    EXPECT_FALSE(shell::Url::parse(bad).ok()) << '"' << bad << '"';
  }
}

// "*" also matches "/" and the empty text. "?" matches "é" as one character. In a class, "]"
// first, "-" last and "*" are literal, and "[!" negates.
TEST(Glob, MatchesWholeTexts) {
  const struct {
    const char *pattern, *text;
    bool matches;
  } cases[] = {
      {"main", "main", true},
      {"main", "main2", false},
      {"main", "Main", false},
      {"main", "", false},
      {"*", "", true},
      {"*", "anything/at/all", true},
      {"m*n", "main", true},
      {"m*n", "mains", false},
      {"m?in", "main", true},
      {"m?in", "min", false},
      {"?", "é", true},
      {"[ab]x", "bx", true},
      {"[!ab]x", "bx", false},
      {"[!ab]x", "cx", true},
      {"[a-c]", "b", true},
      {"[a-c]", "d", false},
      {"[]]", "]", true},
      {"[a-]", "-", true},
      {"[*]", "*", true},
      {"[*]", "x", false},
      {"https://*", "https://a/b", true},
      {"https://*", "http://a", false},
      {"**", "a/b", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
  };
  for (const auto &c : cases) {
    const auto p = shell::GlobPattern::compile(c.pattern);
    ASSERT_TRUE(p.ok()) << c.pattern;
    EXPECT_EQ(p.value().matches(c.text), c.matches) << c.pattern << " ~ " << c.text;
  }
  // A long text against many stars stays fast (no exponential backtracking).
  const auto p = shell::GlobPattern::compile("*a*a*a*a*a*a*a*b");
  // 100000 letters "a" with no "b": a matcher that backtracks per star would not finish in time
  // here.
  EXPECT_FALSE(p.value().matches(std::string(100000, 'a')));
}

TEST(Glob, RefusesMalformedPatterns) {
  // Unclosed classes, a stray "]", three stars in a row and a reversed range all fail, each with
  // an error starting with the shared prefix.
  for (const char *bad : {"[", "[ab", "a]", "***", "[z-a]", "[!"}) {
    const auto p = shell::GlobPattern::compile(bad);
    ASSERT_FALSE(p.ok()) << bad;
    EXPECT_TRUE(p.error().starts_with("Pattern syntax error near position ")) << p.error();
  }
}

} // namespace
