// The generated table against the page folder it was built from.
#include <algorithm>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "csp_hash.h"
#include "dist_files.h"
#include "page_assets.h"

namespace {

// Every file of the built page folder, keyed the same way the table keys its entries.
std::map<std::string, std::string> built_files() { return files_by_key(EMBEDDED_DIST); }

TEST(EmbeddedAssets, EveryKeyDecodesToTheBuiltFile) {
  const auto table = make_embedded_assets();
  const auto files = built_files();
  // The page build has 13 files. Equal counts, plus the lookup of each key below, mean the two
  // sets match.
  ASSERT_EQ(table.list().size(), 13u);
  ASSERT_EQ(files.size(), table.list().size());
  // stored sums each entry's stored size; plain sums the decoded sizes.
  std::size_t stored = 0, plain = 0;
  for (const auto &asset : table.list()) {
    SCOPED_TRACE(std::string(asset.key));
    auto it = files.find(std::string(asset.key));
    ASSERT_NE(it, files.end());
    auto bytes = table.get(asset.key);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, it->second);
    stored += asset.size;
    plain += bytes->size();
  }
  // Stored compressed, not as plain copies.
  EXPECT_LT(stored, plain);
}

TEST(EmbeddedAssets, ListHoldsThePageFiles) {
  const auto table = make_embedded_assets();
  std::vector<std::string> keys;
  for (const auto &asset : table.list()) {
    keys.emplace_back(asset.key);
    EXPECT_EQ(keys.back().front(), '/');
  }
  // Fixed names of the page's files. The script and style sheet carry a generated part in their
  // names, so they are matched by prefix and extension below.
  for (const char *key : {"/index.html", "/logo_bk.svg", "/home.svg", "/folderLt.svg",
                          "/close_all_tabs.svg", "/folderDk.svg", "/disk.svg", "/checklist.svg",
                          "/switch_access_2.svg", "/moretime.svg", "/refresh.svg"}) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
  auto under_assets = [&](std::string_view ext) {
    return std::count_if(keys.begin(), keys.end(), [&](const std::string &k) {
      return k.starts_with("/assets/index-") && k.ends_with(ext);
    });
  };
  EXPECT_EQ(under_assets(".js"), 1);
  EXPECT_EQ(under_assets(".css"), 1);
}

TEST(EmbeddedAssets, HashSourceIsAFreshDigestOfTheScript) {
  const auto table = make_embedded_assets();
  const auto files = built_files();
  // The map is sorted, so this is the first .js key; the build has only one.
  auto script = std::find_if(files.begin(), files.end(),
                             [](const auto &f) { return f.first.ends_with(".js"); });
  ASSERT_NE(script, files.end());

  auto sources = table.csp_hashes("/index.html");
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].kind, shell::CspKind::Script);
  EXPECT_EQ(sources[0].text, embed::csp_hash_source(script->second));
  // 53 characters: 8 for "'sha256-", 44 for the base64 of a 32-byte digest ending in one "=", and
  // 1 for the closing quote.
  EXPECT_EQ(sources[0].text.size(), 53u);
  EXPECT_TRUE(sources[0].text.starts_with("'sha256-"));
  EXPECT_TRUE(sources[0].text.ends_with("='"));
  // The same global source for any page: no page has sources of its own.
  EXPECT_EQ(table.csp_hashes("/other.html"), sources);
}

// Lookups are exact: case matters, the leading slash is required, and neither "" nor "/" is a key.
TEST(EmbeddedAssets, KeysNeedTheLeadingSlash) {
  const auto table = make_embedded_assets();
  EXPECT_TRUE(table.get("/index.html").has_value());
  EXPECT_FALSE(table.get("index.html").has_value());
  EXPECT_FALSE(table.get("/INDEX.HTML").has_value());
  EXPECT_FALSE(table.get("").has_value());
  EXPECT_FALSE(table.get("/").has_value());
  // find returns a pointer to the entry, or nullptr for a missing key.
  EXPECT_EQ(table.find("home.svg"), nullptr);
  ASSERT_NE(table.find("/home.svg"), nullptr);
  EXPECT_EQ(table.find("/home.svg")->key, "/home.svg");
}

TEST(EmbeddedAssets, EntryDocumentNamesTheScriptAndStyleSheet) {
  const auto table = make_embedded_assets();
  auto html = table.get("/index.html");
  ASSERT_TRUE(html.has_value());
  for (const auto &asset : table.list()) {
    // Each key under /assets/ must appear in the HTML in double quotes, as an attribute value
    // would.
    if (asset.key.starts_with("/assets/")) {
      std::string quoted = "\"";
      quoted.append(asset.key).append("\"");
      EXPECT_NE(html->find(quoted), std::string::npos) << asset.key;
    }
  }
}

} // namespace
