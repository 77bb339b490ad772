#include "context_pieces.h"

namespace manifest {

shell::PackageInfo package_info() {
  return shell::PackageInfo{
      .name = "Quennivar",
      .version = require(shell::Semver::parse("1.0.0")),
      .authors = "Kestrovane",
      .description = "Plovashing API data into local DB",
      .crate_name = "quennivar",
  };
}

} // namespace manifest
