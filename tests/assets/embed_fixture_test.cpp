// The generator on a small folder of awkward names and contents: quotes,
// backslashes, trigraph-like "??=", non-ASCII names, spaces, an empty file,
// binary bytes, no script at all.
#include <gtest/gtest.h>

#include "dist_files.h"
#include "page_assets.h"

namespace {

TEST(EmbedFixture, EveryFileComesBackUnderItsKey) {
  const auto table = make_embedded_assets();
  const auto files = files_by_key(FIXTURE_DIR);
  ASSERT_EQ(table.list().size(), files.size());
  for (const auto &[key, bytes] : files) {
    SCOPED_TRACE(key);
    ASSERT_NE(table.find(key), nullptr);
    EXPECT_EQ(table.get(key), bytes);
  }
  EXPECT_TRUE(table.get("/sub dir/\u00fcn\u00ef \"q\" ?\?=.txt").has_value());
  EXPECT_EQ(table.get("/empty.css"), "");
}

TEST(EmbedFixture, NoScriptNoHashSource) {
  EXPECT_TRUE(make_embedded_assets().csp_hashes("/index.html").empty());
}

TEST(EmbedFixture, KeysAreSortedAndStartWithASlash) {
  const auto table = make_embedded_assets();
  for (std::size_t i = 0; i < table.list().size(); ++i) {
    EXPECT_EQ(table.list()[i].key.front(), '/');
    if (i > 0) {
      EXPECT_LT(table.list()[i - 1].key, table.list()[i].key);
    }
  }
}

} // namespace
