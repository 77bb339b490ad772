// Test builds record the addresses the link opener is asked to open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fake_responder.h"
#include "manifest/build_app_context.h"
#include "shell/opener.h"

namespace {

using test_support::RecordedCall;

TEST(OpenerRecorder, AppendsEveryAdmittedAddress) {
  // The process ID keeps parallel test processes from sharing a file. Removing it first keeps
  // stale lines out of the result.
  const auto record = std::filesystem::temp_directory_path() /
                      ("opener-record-" + std::to_string(::getpid()) + ".txt");
  std::filesystem::remove(record);
  // The variable is set before the opener is created and set up.
  ASSERT_EQ(::setenv("SHELL_OPENER_RECORD", record.c_str(), 1), 0);

  const shell::AppContext ctx = manifest::build_app_context(shell::AssetTable({}, {}, {}));
  auto opener = shell::opener::init({.open_js_links_on_click = true});
  opener->setup(ctx);
  for (const char *url : {"https://kestrovane.example/", "file:///etc/passwd", "mailto:a@b.c"}) {
    RecordedCall call("plugin:opener|open_url", nlohmann::json{{"url", url}});
    EXPECT_TRUE(opener->handle("open_url", call.invoke, {}));
  }
  std::ifstream in(record, std::ios::binary);
  const std::string recorded{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(recorded, "https://kestrovane.example/\nmailto:a@b.c\n");
  // Both cleanups keep later tests in this process from recording.
  std::filesystem::remove(record);
  ::unsetenv("SHELL_OPENER_RECORD");
}

} // namespace
