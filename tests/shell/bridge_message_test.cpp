/*
 * Checks the helpers that turn a page message into a call. A message is the shared secret followed
 * by a kind letter and a two-element JSON array of name and argument. Cases cover refusals for a
 * wrong or missing secret and for malformed bodies, as well as JSON and byte payloads. They also
 * cover the rewriting of unpaired UTF-16 surrogate escapes and recognising the app's own page
 * origin. A generated bridge secret must be 32 lowercase hex characters and differ between calls.
 */
#include "bridge_message.h"

#include <gtest/gtest.h>

using shell::detail::decode_page_message;
using shell::detail::kForeignCallerText;
using shell::detail::kMalformedCallText;

namespace {

// 32 hex characters, the same length as a generated secret.
constexpr std::string_view kSecret = "0123456789abcdef0123456789abcdef";

// Prefixes the secret so the message passes that check and only what follows it is tested.
std::string message(std::string_view kind_and_json) {
  return std::string(kSecret) + std::string(kind_and_json);
}

TEST(BridgeSecret, FreshAndHex) {
  const auto a = shell::detail::make_bridge_secret();
  const auto b = shell::detail::make_bridge_secret();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

TEST(DecodePageMessage, Refusals) {
  struct Case {
    std::string text;
    std::string_view secret;
    std::string_view error;
  };
  // The first three fail the secret check: no secret, a wrong 32-character prefix, and an empty
  // expected secret, which refuses even a message carrying one. The rest carry the right secret
  // but have an unknown kind letter, no array, the wrong element count or types, broken JSON, or a
  // b payload that is an object or holds a character above U+00FF.
  const Case cases[] = {
      {R"(j["read_text_file",{}])", kSecret, kForeignCallerText},
      {"ffffffffffffffffffffffffffffffffj[\"a\",{}]", kSecret, kForeignCallerText},
      {message(R"(j["a",{}])"), "", kForeignCallerText},
      {message(""), kSecret, kMalformedCallText},
      {message(R"(x["a",{}])"), kSecret, kMalformedCallText},
      {message("j"), kSecret, kMalformedCallText},
      {message("j{\"a\":1}"), kSecret, kMalformedCallText},
      {message(R"(j["a"])"), kSecret, kMalformedCallText},
      {message(R"(j["a",{},1])"), kSecret, kMalformedCallText},
      {message(R"(j[1,{}])"), kSecret, kMalformedCallText},
      {message(R"(j["a",{])"), kSecret, kMalformedCallText},
      {message(R"(b["a",{}])"), kSecret, kMalformedCallText},
      {message(R"(b["a","\u0100"])"), kSecret, kMalformedCallText},
  };
  for (const auto &c : cases) {
    const auto call = decode_page_message(c.text, c.secret);
    ASSERT_FALSE(call.ok()) << c.text;
    EXPECT_EQ(call.error(), c.error) << c.text;
  }
}

TEST(DecodePageMessage, JsonArgumentsAsSent) {
  const std::pair<std::string, nlohmann::json> cases[] = {
      {R"({"path":"/tmp/a b.csv","content":"\"x\",\"y\"\n"})",
       {{"path", "/tmp/a b.csv"}, {"content", "\"x\",\"y\"\n"}}},
      {R"("text")", "text"},
      {"5", 5},
      {"null", nullptr},
      {"[1,2]", {1, 2}},
      {R"({"s":"\ud83d\ude00"})", {{"s", "\xF0\x9F\x98\x80"}}},
      // Unpaired surrogates (possible in page strings) become U+FFFD.
      {R"({"s":"a\ud800b\udc00c\\ud800"})",
       {{"s", "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD"
              "c\\ud800"}}},
  };
  for (const auto &[json, expected] : cases) {
    const auto call = decode_page_message(message("j[\"cmd\"," + json + "]"), kSecret);
    ASSERT_TRUE(call.ok()) << json;
    EXPECT_EQ(call.value().name, "cmd");
    EXPECT_FALSE(call.value().body.is_bytes);
    EXPECT_EQ(call.value().body.json, expected) << json;
  }
}

TEST(DecodePageMessage, BytesPayload) {
  // Each character from U+0000 to U+00FF becomes one byte, so five characters give five bytes, the
  // first of them zero.
  const auto call =
      decode_page_message(message(R"(b["cmd","\u0000A\u007f\u0080\u00ff"])"), kSecret);
  ASSERT_TRUE(call.ok());
  EXPECT_TRUE(call.value().body.is_bytes);
  EXPECT_EQ(call.value().body.bytes, std::string("\x00"
                                                 "A\x7f\x80\xff",
                                                 5));
}

TEST(ReplaceUnpairedSurrogateEscapes, Cases) {
  const std::pair<std::string, std::string> cases[] = {
      {R"("\ud800")", R"("\ufffd")"},
      {R"("\udfff")", R"("\ufffd")"},
      {R"("\ud83d\ude00")", R"("\ud83d\ude00")"},
      {R"("\ud83d\u0041")", R"("\ufffd\u0041")"},
      {R"("\ud800\ud800\udc00")", R"("\ufffd\ud800\udc00")"},
      {R"("\\ud800")", R"("\\ud800")"},
      {R"("\\\ud800")", R"("\\\ufffd")"},
      {R"("\ud800)", R"("\ufffd)"},
      {R"(\ud8)", R"(\ud8)"},
      {R"("plain")", R"("plain")"},
  };
  for (const auto &[in, out] : cases) {
    std::string text = in;
    // in != out is the expected return value: true exactly when something was rewritten.
    EXPECT_EQ(shell::detail::replace_unpaired_surrogate_escapes(text), in != out) << in;
    EXPECT_EQ(text, out) << in;
  }
}

TEST(IsOwnPageUri, Origins) {
  const std::pair<std::string_view, bool> cases[] = {
      {"app://localhost/index.html", true},
      {"app://localhost", true},
      {"app://localhost/", true},
      {"app://localhost?x", true},
      {"app://localhost#x", true},
      {"app://localhost.evil/index.html", false},
      {"app://localhost:8080/", false},
      {"app://other/", false},
      {"http://localhost/", false},
      {"https://app//localhost/", false},
      {"", false},
  };
  for (const auto &[uri, own] : cases)
    EXPECT_EQ(shell::detail::is_own_page_uri(uri), own) << uri;
}

} // namespace
