/*
 * Gives the fixed package description; the version is the build's version string parsed as semver,
 * and a bad string ends the start-up.
 */
#include "context_pieces.h"
#include "quennivar_version.h"

namespace manifest {

shell::PackageInfo package_info() {
  return shell::PackageInfo{
      .name = "Quennivar",
      .version = require(shell::Semver::parse(QUENNIVAR_VERSION)),
      .authors = "Kestrovane",
      .description = "Plovashing API data into local DB",
      .package_name = "quennivar",
  };
}

} // namespace manifest
