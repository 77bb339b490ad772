// The three file commands against real files: contents byte for byte, the
// system's errors in their text form, and no handle left open.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "fake_responder.h"
#include "file_commands.h"
#include "os_error.h"
#include "temp_dir.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using test_support::run_command;

// Reads the whole file in binary mode so that CR LF and NUL compare exactly. A file that cannot be
// opened gives an empty string.
std::string slurp(const fs::path &path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets the file's content to exactly these bytes, truncating anything that was there before.
void put(const fs::path &path, const std::string &bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts this process's open descriptors by listing /proc/self/fd, which exists only on Linux. The
// iterator's own descriptor is counted in both measurements alike, so it cancels out.
std::size_t open_descriptors() {
  return static_cast<std::size_t>(
      std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Each helper runs one command with a fresh responder and waits for its answer. The path goes into
// the JSON as a string.
class FileCommands : public host_test::TempDirTest {
protected:
  static test_support::FakeResponder::Answer read(const fs::path &path) {
    return run_command(quennivar::read_text_file_command, "read_text_file", {{"path", path}});
  }
  static test_support::FakeResponder::Answer write(const fs::path &path,
                                                   const std::string &content) {
    return run_command(quennivar::write_text_file_command, "write_text_file",
                       {{"path", path}, {"content", content}});
  }
  static test_support::FakeResponder::Answer append(const fs::path &path,
                                                    const std::string &content) {
    return run_command(quennivar::append_text_file_command, "append_text_file",
                       {{"path", path}, {"content", content}});
  }
};

// The answer is compared as a std::string against the bytes written. A dropped byte-order mark,
// translated line ends or a value cut at the NUL would all fail.
TEST_F(FileCommands, ReadGivesTheBytesUnchanged) {
  const std::string cases[] = {
      "",
      "\xEF\xBB\xBF"
      "id,name\n",            // byte-order mark kept
      "a,b\r\nc,d\r\n",       // CR LF kept
      std::string("a\0b", 3), // NUL is a character
      "\u00e9\u20ac\U0001F600 \xF4\x8F\xBF\xBF",
      std::string(3 << 20, 'x') + "\u00e9", // several read calls
  };
  for (const auto &bytes : cases) {
    put(dir_ / "in.txt", bytes);
    auto answer = read(dir_ / "in.txt");
    ASSERT_TRUE(answer.value.has_value()) << answer.error;
    EXPECT_EQ(answer.value->get<std::string>(), bytes);
  }
}

// Invalid UTF-8 anywhere rejects the whole read with one fixed text, never with partial content.
// This includes a bad byte after valid ASCII and a sequence cut off at the end of the file.
TEST_F(FileCommands, ReadRejectsInvalidUtf8) {
  const std::string cases[] = {
      "\xff",
      "ok \xfe",
      "\xC0\x80",
      "\xC1\xBF", // overlong
      "\xE0\x80\xAF",
      "\xED\xA0\x80",
      "\xF4\x90\x80\x80", // overlong, surrogate, too big
      "\xF5\x80\x80\x80",
      "end \xE2\x82",
      "\x80",
      "abcdefgh\xE2\x28\xA1",
  };
  for (const auto &bytes : cases) {
    put(dir_ / "bad.txt", bytes);
    auto answer = read(dir_ / "bad.txt");
    EXPECT_FALSE(answer.value.has_value());
    EXPECT_EQ(answer.error, "stream did not contain valid UTF-8");
  }
}

// Errors are the system's message followed by " (os error N)" with the errno number: ENOENT 2,
// ENOTDIR 20, EISDIR 21, ENOSPC 28, ENAMETOOLONG 36. /dev/full can be opened but refuses every
// write with ENOSPC, so a failed write is reported and not only a failed open. A failed write or
// append must not create the missing folder, and the file used as a parent stays unchanged.
TEST_F(FileCommands, SystemErrorsInTheirTextForm) {
  fs::create_directories(dir_ / "folder");
  put(dir_ / "file.txt", "x");
  const std::string enoent = "No such file or directory (os error 2)";
  const std::string eisdir = "Is a directory (os error 21)";
  struct Case {
    const char *what;
    test_support::FakeResponder::Answer answer;
    std::string error;
  };
  const Case cases[] = {
      {"read missing file", read(dir_ / "missing.txt"), enoent},
      {"read in missing folder", read(dir_ / "nowhere" / "a.txt"), enoent},
      {"read a folder", read(dir_ / "folder"), eisdir},
      {"read under a file", read(dir_ / "file.txt" / "a"), "Not a directory (os error 20)"},
      {"write in missing folder", write(dir_ / "nowhere" / "a.txt", "x"), enoent},
      {"write a folder", write(dir_ / "folder", "x"), eisdir},
      {"append in missing folder", append(dir_ / "nowhere" / "a.txt", "x"), enoent},
      {"append a folder", append(dir_ / "folder", "x"), eisdir},
      {"read too long a name", read(dir_ / std::string(300, 'n')),
       "File name too long (os error 36)"},
      {"write a full device", write("/dev/full", "x"), "No space left on device (os error 28)"},
      {"append a full device", append("/dev/full", "x"), "No space left on device (os error 28)"},
  };
  for (const auto &c : cases) {
    EXPECT_FALSE(c.answer.value.has_value()) << c.what;
    EXPECT_EQ(c.answer.error, c.error) << c.what;
  }
  EXPECT_FALSE(fs::exists(dir_ / "nowhere")) << "a folder was created";
  EXPECT_EQ(slurp(dir_ / "file.txt"), "x");
}

// For each errno from 1 to 133, the message before the suffix must be non-empty and must not end
// in white space. The text must also end with that number in the fixed suffix. Code 13 pins down
// the full form.
TEST_F(FileCommands, OsErrorTextHasNoTrailingWhiteSpace) {
  EXPECT_EQ(quennivar::os_error_text(13), "Permission denied (os error 13)");
  for (int code = 1; code < 134; ++code) {
    auto text = quennivar::os_error_text(code);
    auto message = text.substr(0, text.find(" (os error "));
    ASSERT_FALSE(message.empty());
    EXPECT_FALSE(std::isspace(static_cast<unsigned char>(message.back()))) << code;
    EXPECT_TRUE(text.ends_with(" (os error " + std::to_string(code) + ")"));
  }
}

// The path contains a NUL right after "a". All three commands must refuse it with the fixed text
// before opening anything; otherwise the system would see the path cut at the NUL and create a
// file named "a".
TEST_F(FileCommands, NulInPathIsRefusedBeforeOpening) {
  const std::string refused = "strings passed to WinAPI cannot contain NULs";
  const std::string path = (dir_ / "a").string() + std::string("\0b.txt", 6);
  EXPECT_EQ(read(path).error, refused);
  EXPECT_EQ(write(path, "x").error, refused);
  EXPECT_EQ(append(path, "x").error, refused);
  EXPECT_TRUE(fs::is_empty(dir_)) << "the part before the NUL was opened";
}

// An empty write to a new path creates a zero-byte file.
TEST_F(FileCommands, WriteCreatesAndCutsInPlace) {
  const fs::path file = dir_ / "out.csv";
  auto answer = write(file, "");
  ASSERT_TRUE(answer.value.has_value()) << answer.error;
  EXPECT_TRUE(answer.value->is_null());
  EXPECT_TRUE(fs::exists(file));
  EXPECT_EQ(fs::file_size(file), 0u);

  // The file is then made longer and given mode 0640, so truncation and mode keeping can both be
  // checked.
  put(file, std::string(1000, 'L'));
  ::chmod(file.c_str(), 0640);
  struct stat before;
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  answer = write(file, "short\r\n");
  ASSERT_TRUE(answer.value.has_value()) << answer.error;
  EXPECT_EQ(slurp(file), "short\r\n");
  struct stat after;
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  // An unchanged inode and mode show that write truncated the existing file in place, rather than
  // creating a new file under the same name.
  EXPECT_EQ(after.st_ino, before.st_ino) << "the file was replaced, not cut";
  EXPECT_EQ(after.st_mode & 07777, 0640u);

  answer = write(file, "");
  ASSERT_TRUE(answer.value.has_value()) << answer.error;
  EXPECT_EQ(fs::file_size(file), 0u);
}

// With umask 027, both commands create files with mode 0640, which matches a 0666 creation mode
// masked by 027. The umask is process-wide, so it is restored right after the two calls.
TEST_F(FileCommands, NewFilesFollowTheUmask) {
  mode_t old = ::umask(027);
  write(dir_ / "w.txt", "x");
  append(dir_ / "a.txt", "x");
  ::umask(old);
  EXPECT_EQ(fs::status(dir_ / "w.txt").permissions(), static_cast<fs::perms>(0640));
  EXPECT_EQ(fs::status(dir_ / "a.txt").permissions(), static_cast<fs::perms>(0640));
}

// The first append creates the file. Each later one lands at the end, and appending "" changes
// nothing.
TEST_F(FileCommands, AppendCreatesThenAddsAtTheEnd) {
  const fs::path file = dir_ / "run.csv";
  auto answer = append(file, "\"id\"\n");
  ASSERT_TRUE(answer.value.has_value()) << answer.error;
  EXPECT_TRUE(answer.value->is_null());
  EXPECT_EQ(slurp(file), "\"id\"\n");
  append(file, "\"1\"\n");
  append(file, "");
  append(file, "\"2\"\r\n");
  EXPECT_EQ(slurp(file), "\"id\"\n\"1\"\n\"2\"\r\n");
}

// Root passes permission bits, so the file is made immutable instead where
// the file system allows it.
TEST_F(FileCommands, ReadOnlyFileIsNotChanged) {
  const fs::path file = dir_ / "locked.txt";
  put(file, "keep");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  bool immutable = false;
  if (::geteuid() == 0) {
    int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= FS_IMMUTABLE_FL;
      immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    if (fd >= 0) {
      ::close(fd);
    }
    if (!immutable) {
      GTEST_SKIP() << "running as root where files cannot be made immutable";
    }
  }
  auto written = write(file, "new");
  auto appended = append(file, "more");
  // The immutable flag is cleared before any check runs, so the file can be changed and removed
  // again afterwards even when an expectation fails.
  if (immutable) {
    int fd = ::open(file.c_str(), O_RDONLY);
    int flags = 0;
    ::ioctl(fd, FS_IOC_GETFLAGS, &flags);
    flags &= ~FS_IMMUTABLE_FL;
    ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
  }
  // An immutable file refuses with EPERM (1); a file that is only read-only refuses with EACCES
  // (13).
  const std::string refused =
      immutable ? "Operation not permitted (os error 1)" : "Permission denied (os error 13)";
  EXPECT_EQ(written.error, refused);
  EXPECT_EQ(appended.error, refused);
  EXPECT_EQ(slurp(file), "keep");
  // Reading must still work on the 0444 file.
  auto answer = read(file);
  ASSERT_TRUE(answer.value.has_value()) << answer.error;
  EXPECT_EQ(*answer.value, "keep");
}

// A file system that fills mid-line: the file size limit makes the system
// write part of the text and then refuse the rest, as a full disk does.
class FileSizeLimit {
public:
  // Saves the current limits and ignores SIGXFSZ, so a write past the limit fails with EFBIG
  // instead of ending the process. Then only the soft limit is lowered to bytes.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  // The limit is restored before the old handler, so no write in between can go past the limit
  // while the signal is no longer ignored.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, old_handler_);
  }
  // Copies are deleted because each copy would restore the limits and handler a second time.
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
  rlimit saved_{};
  void (*old_handler_)(int) = SIG_DFL;
};

TEST_F(FileCommands, AppendThatDoesNotFitLeavesNoPartOfItsText) {
  const fs::path file = dir_ / "run.csv";
  const std::string header = "\"id\",\"name\"\n";
  const std::string line = "\"714\",\"Item 714\"\n";
  struct Case {
    const char *name;
    rlim_t limit;
    bool fits;
  };
  const Case cases[] = {
      {"no byte fits", header.size(), false},
      {"torn in the middle", header.size() + 5, false},
      {"all but the line feed", header.size() + line.size() - 1, false},
      {"exactly fits", header.size() + line.size(), true},
  };
  for (const auto &c : cases) {
    put(file, header);
    test_support::FakeResponder::Answer answer;
    {
      // The inner scope ends the limit before the checks, so slurp and the next append run without
      // it.
      FileSizeLimit limit(c.limit);
      answer = append(file, line);
    }
    if (c.fits) {
      EXPECT_TRUE(answer.value.has_value()) << c.name << ": " << answer.error;
      EXPECT_EQ(slurp(file), header + line) << c.name;
      continue;
    }
    EXPECT_EQ(answer.error, "File too large (os error 27)") << c.name;
    EXPECT_EQ(slurp(file), header) << c.name;
    // With room again, the next line starts on a line of its own.
    auto next = append(file, "\"777\",\"Item 777\"\n");
    ASSERT_TRUE(next.value.has_value()) << c.name << ": " << next.error;
    EXPECT_EQ(slurp(file), header + "\"777\",\"Item 777\"\n") << c.name;
  }
}

// Each failing and succeeding path runs 20 times. Any path that leaves a descriptor open would
// make the final count higher than the first.
TEST_F(FileCommands, NoHandleLeftOpen) {
  fs::create_directories(dir_ / "folder");
  put(dir_ / "bad.txt", "\xff");
  const std::size_t before = open_descriptors();
  for (int i = 0; i < 20; ++i) {
    read(dir_ / "folder");
    read(dir_ / "bad.txt");
    read(dir_ / "missing");
    write(dir_ / "folder", "x");
    write("/dev/full", "x");
    append("/dev/full", "x");
    write(dir_ / "ok.txt", "x");
    append(dir_ / "ok.txt", "y");
    read(dir_ / "ok.txt");
  }
  EXPECT_EQ(open_descriptors(), before);
}

} // namespace
