/*
 * Assembles the application context from the separately built pieces: configuration, package
 * information, window icon, the asset table moved to the heap, and a command access checker made
 * from the permission catalogue and the grants resolved against it.
 */
#include "manifest/build_app_context.h"

#include <memory>

#include "context_pieces.h"

namespace manifest {

shell::AppContext build_app_context(shell::AssetTable assets) {
  shell::Config config = built_in_config();
  auto boxed_assets = std::make_unique<shell::AssetTable>(std::move(assets));
  shell::PackageInfo info = package_info();
  shell::Catalogue catalogue = permission_catalogue();
  // The grants are resolved against the catalogue before both are moved into the checker, so these
  // steps must keep this order.
  shell::Grants grants = permission_grants(catalogue);
  shell::CommandAccessChecker checker(std::move(catalogue), std::move(grants));

  return shell::AppContext{
      .config = std::move(config),
      .package_info = std::move(info),
      .app_icon = std::nullopt,
      .default_window_icon = default_window_icon(),
      .checker = std::move(checker),
      .assets = std::move(boxed_assets),
      .startup_scripts = std::nullopt,
  };
}

} // namespace manifest
