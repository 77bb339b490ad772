// Serving lookups, percent decoding, content types and broken streams.
#include <string>

#include <gtest/gtest.h>

#include "page_assets.h"
#include "shell/page_file.h"

namespace {

// One lookup: the request path and the key whose bytes must be served.
struct Case {
  std::string request;
  std::string key; // "" = nothing served
};

// A request that names a file gets that file, with or without its leading slash, a trailing slash,
// ".html" or escapes. Anything else gets "/index.html".
TEST(ResolvePageFile, LookupsAndFallbacks) {
  const auto table = make_embedded_assets();
  const Case cases[] = {
      {"/", "/index.html"},
      {"", "/index.html"},
      {"/index.html", "/index.html"},
      {"/index", "/index.html"}, // "<path>.html"
      {"/home.svg", "/home.svg"},
      {"/home.svg/", "/home.svg"},  // one trailing "/" removed
      {"home.svg", "/home.svg"},    // no leading "/" to drop
      {"/home%2Esvg", "/home.svg"}, // escapes decoded
      {"/nothing-here", "/index.html"},
      {"/assets/", "/index.html"},
      {"//home.svg", "/index.html"}, // only one leading "/" dropped
      {"/%2Fhome.svg", "/index.html"},
  };
  for (const auto &c : cases) {
    auto served = shell::resolve_page_file(table, c.request);
    ASSERT_TRUE(served.has_value()) << c.request;
    EXPECT_EQ(served->key, c.key) << c.request;
    // The served bytes must be the decoded bytes of the chosen key, not only the right key name.
    EXPECT_EQ(served->bytes, table.get(c.key).value()) << c.request;
  }
}

// Traversal, broken escapes, NUL bytes, invalid UTF-8 and very long requests all fall back to the
// entry document. None of them gives no answer.
TEST(ResolvePageFile, BadInputGivesTheEntryDocument) {
  const auto table = make_embedded_assets();
  const std::string cases[] = {
      "/..",
      "/../index.html",
      "/%2e%2e",
      "/%2e%2e/%2e%2e/etc/passwd",
      "/..%2f..%2fetc%2fpasswd",
      "/%",
      "/%4",
      "/%zz",
      "/%%",
      "/%00",
      "/home.svg%00",
      "/%ff%fe",
      "/%c0%af",
      "/\xff",
      std::string("/home.svg\0x", 11),
      "/" + std::string(100000, 'a'),
      std::string(100000, '/'),
      "/" + std::string(30000, '%'),
      [] {
        // Builds "/" plus 30000 copies of "%2e", the escape for ".", which is 90001 characters in
        // all.
        std::string s = "/";
        for (int i = 0; i < 30000; ++i)
          s += "%2e";
        return s;
      }(),
  };
  for (const auto &request : cases) {
    auto served = shell::resolve_page_file(table, request);
    // Only the first 40 characters go into failure messages, since some requests are 100000
    // characters long.
    ASSERT_TRUE(served.has_value()) << request.substr(0, 40);
    EXPECT_EQ(served->key, "/index.html") << request.substr(0, 40);
    EXPECT_EQ(served->mime_type, "text/html");
  }
}

// Every file in the page table is HTML, script, style sheet or SVG, so the expected type follows
// from the extension alone.
TEST(ResolvePageFile, ContentTypes) {
  const auto table = make_embedded_assets();
  for (const auto &asset : table.list()) {
    auto served = shell::resolve_page_file(table, asset.key);
    ASSERT_TRUE(served.has_value());
    std::string_view key = asset.key;
    std::string expected = key.ends_with(".html")  ? "text/html"
                           : key.ends_with(".js")  ? "text/javascript"
                           : key.ends_with(".css") ? "text/css"
                                                   : "image/svg+xml";
    EXPECT_EQ(served->mime_type, expected) << key;
  }
}

// A known extension decides, with case ignored ("/a.HTML"). Without an extension the bytes are
// sniffed: a PNG signature, HTML after leading spaces, SVG, plain text, and binary or empty bytes
// as an octet stream. "/a.unknown" holding "x" gives text/plain.
TEST(MimeType, ByExtensionThenContent) {
  const std::tuple<std::string, std::string, std::string> cases[] = {
      {"/a.HTML", "", "text/html"},
      {"/a.mjs", "", "text/javascript"},
      {"/a.json", "", "application/json"},
      {"/a.png", "", "image/png"},
      {"/a.woff2", "", "font/woff2"},
      {"/a.ico", "", "image/vnd.microsoft.icon"},
      {"/noext", "\x89PNG\r\n\x1a\nrest", "image/png"},
      {"/noext", "  <!DOCTYPE html><html>", "text/html"},
      {"/noext", "<svg xmlns='http://www.w3.org/2000/svg'/>", "image/svg+xml"},
      {"/noext", "plain words", "text/plain"},
      {"/noext", std::string("\0\1\2", 3), "application/octet-stream"},
      {"/noext", "", "application/octet-stream"},
      {"/dir.d/noext", "plain", "text/plain"}, // a dot in a folder is no extension
      {"/a.unknown", "x", "text/plain"},
  };
  for (const auto &[key, bytes, type] : cases) {
    EXPECT_EQ(shell::mime_type_for(key, bytes), type) << key;
  }
}

// An escape needs two hex digits, else its text stays as it is: "%%41" keeps the first "%" and
// decodes "%41". Invalid UTF-8 after decoding becomes one U+FFFD per maximal invalid piece. So
// "%e2%82" gives one, and "%c0%af" gives two because C0 never starts a sequence.
TEST(PercentDecode, EscapesAndLossyUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"/a%20b", "/a b"},
      {"%41%62", "Ab"},
      {"%e2%82%AC", "\u20ac"},
      {"%zz%4", "%zz%4"}, // not escapes: kept as they are
      {"%", "%"},
      {"100%", "100%"},
      {"%2", "%2"},
      {"%%41", "%A"},
      {"%ff", "\ufffd"},
      {"%e2%82", "\ufffd"}, // truncated sequence: one replacement
      {"%e2%82x", "\ufffdx"},
      {"%c0%af", "\ufffd\ufffd"},                   // overlong lead byte
      {"%ed%a0%80", "\ufffd\ufffd\ufffd"},          // surrogate
      {"%f4%90%80%80", "\ufffd\ufffd\ufffd\ufffd"}, // above U+10FFFF
      {"%f0%9f%98%80", "\U0001F600"},
      {"\xc3\xa9", "\u00e9"}, // raw UTF-8 passes through
      {"\xc3", "\ufffd"},
      {std::string("%00", 3), std::string(1, '\0')},
  };
  for (const auto &[in, out] : cases) {
    EXPECT_EQ(shell::percent_decode_lossy(in), out) << in;
  }
}

// Streams that do not decode count as absent files.
TEST(BrotliStreams, BrokenStreamsAreAbsent) {
  const auto real = make_embedded_assets();
  const shell::Asset *index = real.find("/index.html");
  ASSERT_NE(index, nullptr);
  // The stored bytes of the entry document, which decode to its HTML.
  const std::string good(reinterpret_cast<const char *>(index->data), index->size);
  const std::string truncated = good.substr(0, good.size() - 1);
  const std::string trailing = good + "x";
  const std::string garbage = "this is not brotli at all";

  // A stream missing its last byte, a stream with one extra byte, and bytes that are no stream at
  // all each decode to nothing.
  for (const std::string *bytes : {&truncated, &trailing, &garbage}) {
    EXPECT_FALSE(
        shell::brotli_decode(reinterpret_cast<const unsigned char *>(bytes->data()), bytes->size())
            .has_value());
  }
  // An empty input is rejected too.
  EXPECT_FALSE(shell::brotli_decode(nullptr, 0).has_value());
  EXPECT_EQ(shell::brotli_decode(index->data, index->size), real.get("/index.html"));

  // The tables below point into these strings, which stay alive for the whole test.
  auto bytes = [](const std::string &s) {
    return reinterpret_cast<const unsigned char *>(s.data());
  };
  // A broken file falls back to the entry document ...
  const shell::Asset files[] = {{"/index.html", index->data, index->size},
                                {"/broken.svg", bytes(garbage), garbage.size()}};
  shell::AssetTable table(files, {}, {});
  EXPECT_FALSE(table.get("/broken.svg").has_value());
  auto served = shell::resolve_page_file(table, "/broken.svg");
  ASSERT_TRUE(served.has_value());
  EXPECT_EQ(served->key, "/index.html");
  // ... and a broken entry document leaves nothing to serve.
  const shell::Asset broken_index[] = {{"/index.html", bytes(truncated), truncated.size()}};
  shell::AssetTable no_entry(broken_index, {}, {});
  // With no decodable entry document there is nothing to fall back to, for "/" or for any other
  // request.
  EXPECT_FALSE(shell::resolve_page_file(no_entry, "/").has_value());
  EXPECT_FALSE(shell::resolve_page_file(no_entry, "/x").has_value());
}

TEST(BrotliStreams, LargeOutputGrowsThroughTheChunks) {
  // The script decodes to far more than one chunk and than its stored size.
  const auto table = make_embedded_assets();
  for (const auto &asset : table.list()) {
    if (asset.key.ends_with(".js")) {
      auto bytes = table.get(asset.key);
      ASSERT_TRUE(bytes.has_value());
      EXPECT_GT(bytes->size(), 3 * asset.size);
      EXPECT_GT(bytes->size(), 16384u);
    }
  }
}

} // namespace
