// The process entry: start-up does everything; a fatal error that reaches
// here has already written its report and ends the process with 101.
// Command-line arguments are not read.
#include "shell/fatal.h"
#include "startup.h"

int main() {
  try {
    quennivar::run();
  } catch (const shell::FatalError &) {
    return shell::kFatalExitCode;
  }
  return 0;
}
