// Test builds record the addresses the link opener is asked to open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "fake_responder.h"
#include "manifest/build_app_context.h"
#include "shell/opener.h"
#include "test_files.h"

namespace {

using manifest_test::Call;

TEST(OpenerRecorder, AppendsEveryAdmittedAddress) {
  // Named by process id and removed first, so the expected content starts from an empty file.
  const auto record = std::filesystem::temp_directory_path() /
                      ("opener-record-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(record);
  // Set before init and setup so the opener records into this file.
  ASSERT_EQ(::setenv("SHELL_OPENER_RECORD", record.c_str(), 1), 0);

  const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  auto opener = shell::opener::init({.open_js_links_on_click = true});
  opener->setup(ctx);
  for (const char *url : {"https://kestrovane.example/", "file:///etc/passwd", "mailto:a@b.c"}) {
    Call call(nlohmann::json{{"url", url}});
    EXPECT_TRUE(opener->handle("open_url", call.invoke, {}));
  }
  EXPECT_EQ(manifest_test::read_file(record), "https://kestrovane.example/\nmailto:a@b.c\n");
  std::filesystem::remove(record);
  ::unsetenv("SHELL_OPENER_RECORD");
}

} // namespace
