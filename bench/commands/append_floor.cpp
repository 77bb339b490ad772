// The floor for the command benchmark: the same appends as the page sends,
// done by a plain loop that opens, appends and closes the file each time.
// Prints the whole loop's time and the median time of one append.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char **argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: append_floor FILE COUNT LINE\n");
    return 2;
  }
  const char *path = argv[1];
  const long count = std::atol(argv[2]);
  const std::string line = std::string(argv[3]) + "\n";
  using clock = std::chrono::steady_clock;
  std::vector<double> each;
  each.reserve(count);
  const auto start = clock::now();
  for (long i = 0; i < count; ++i) {
    const auto t0 = clock::now();
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || ::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
      std::perror(path);
      return 1;
    }
    ::close(fd);
    each.push_back(std::chrono::duration<double, std::milli>(clock::now() - t0).count());
  }
  const double total = std::chrono::duration<double, std::milli>(clock::now() - start).count();
  std::nth_element(each.begin(), each.begin() + each.size() / 2, each.end());
  std::printf("{\"totalMs\":%.4f,\"medianMs\":%.6f}\n", total, each[each.size() / 2]);
  return 0;
}
