#include "file_io.h"

#include <cerrno>
#include <new>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "os_error.h"
#include "shell/utf8.h"

namespace quennivar {
namespace {

constexpr const char *kNulInPath = "strings passed to WinAPI cannot contain NULs";

shell::Error os_error(int code) { return shell::Error{os_error_text(code)}; }

bool has_nul(const std::string &path) { return path.find('\0') != std::string::npos; }

int open_file(const std::string &path, int flags) {
  int fd;
  do {
    fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Writes every byte; a write the system interrupts is repeated.
shell::Status write_all(int fd, const std::string &content) {
  const char *p = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) {
        continue;
      }
      return os_error(errno);
    }
    if (n == 0) {
      return shell::Error{"failed to write whole buffer"};
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return shell::ok_status();
}

// Closes after a write. A failing close can mean that written data never
// reached the file, so it is reported, unless an earlier error already is.
// EINTR is no failure here: the descriptor is closed all the same on Linux.
shell::Status close_after_write(int fd, shell::Status status) {
  if (::close(fd) != 0 && errno != EINTR && status.ok()) {
    return os_error(errno);
  }
  return status;
}

} // namespace

shell::Result<std::string> read_text_file(const std::string &path) {
  if (has_nul(path)) {
    return shell::Error{kNulInPath};
  }
  int fd = open_file(path, O_RDONLY);
  if (fd < 0) {
    return os_error(errno);
  }
  std::string bytes;
  int read_error = 0;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    read_error = errno;
  } else {
    try {
      // One byte more than the size, so that the read which finds the end
      // needs no bigger buffer.
      if (st.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(st.st_size) + 1);
      }
    } catch (const std::bad_alloc &) {
      ::close(fd);
      return shell::Error{"out of memory"};
    } catch (const std::length_error &) {
      ::close(fd);
      return shell::Error{"out of memory"};
    }
    // Read straight into the string; it grows only if the file did.
    std::size_t len = 0;
    for (;;) {
      if (len == bytes.size()) {
        std::size_t want = bytes.capacity() > len ? bytes.capacity() : len + len / 2 + 8192;
        try {
          bytes.resize(want);
        } catch (const std::exception &) {
          ::close(fd);
          return shell::Error{"out of memory"};
        }
      }
      ssize_t n = ::read(fd, bytes.data() + len, bytes.size() - len);
      if (n < 0) {
        if (errno == EINTR) {
          continue;
        }
        read_error = errno;
        break;
      }
      if (n == 0) {
        break;
      }
      len += static_cast<std::size_t>(n);
    }
    bytes.resize(len);
  }
  ::close(fd);
  if (read_error) {
    return os_error(read_error);
  }
  if (!shell::is_valid_utf8(bytes)) {
    return shell::Error{"stream did not contain valid UTF-8"};
  }
  return bytes;
}

shell::Status write_text_file(const std::string &path, const std::string &content) {
  if (has_nul(path)) {
    return shell::Error{kNulInPath};
  }
  // Opened without O_TRUNC and cut afterwards: the same file stays, with its
  // mode and owner.
  int fd = open_file(path, O_WRONLY | O_CREAT);
  if (fd < 0) {
    return os_error(errno);
  }
  // Devices and pipes have no length to cut.
  struct stat st;
  int rc = ::fstat(fd, &st);
  if (rc == 0 && S_ISREG(st.st_mode)) {
    do {
      rc = ::ftruncate(fd, 0);
    } while (rc != 0 && errno == EINTR);
  }
  if (rc != 0) {
    int code = errno;
    ::close(fd);
    return os_error(code);
  }
  return close_after_write(fd, write_all(fd, content));
}

shell::Status append_text_file(const std::string &path, const std::string &content) {
  if (has_nul(path)) {
    return shell::Error{kNulInPath};
  }
  int fd = open_file(path, O_WRONLY | O_APPEND | O_CREAT);
  if (fd < 0) {
    return os_error(errno);
  }
  // A half-written line would glue onto the next append, so a failed append
  // leaves the file as long as it was. This is the file's only writer, one
  // append at a time, so its length before the write is where this one began.
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    int code = errno;
    ::close(fd);
    return os_error(code);
  }
  auto status = write_all(fd, content);
  if (!status && S_ISREG(st.st_mode)) {
    int rc;
    do {
      rc = ::ftruncate(fd, st.st_size);
    } while (rc != 0 && errno == EINTR);
  }
  return close_after_write(fd, std::move(status));
}

} // namespace quennivar
