#pragma once
// The pieces build_app_context assembles, one source file each.
#include <utility>

#include "shell/acl.h"
#include "shell/config.h"
#include "shell/context.h"
#include "shell/fatal.h"
#include "shell/result.h"

namespace manifest {

// The value of a parse of fixed data; an error there is a fault of the
// build, so it ends the start-up.
template <typename T> T require(shell::Result<T> parsed) {
  if (!parsed)
    shell::fatal("a parse result held an error where a value was required: " + parsed.error());
  return std::move(parsed.value());
}

shell::Config built_in_config();
shell::PackageInfo package_info();
shell::Image default_window_icon();
shell::Catalogue permission_catalogue();
shell::Grants permission_grants(const shell::Catalogue &catalogue);

// Adds what one capability grants: its permissions (member references such
// as "fs:default") resolved against the catalogue, for its windows, web
// views and content. An unknown reference is a fatal error.
void add_capability(const shell::Catalogue &catalogue, const nlohmann::json &capability,
                    shell::Grants &grants);

} // namespace manifest
