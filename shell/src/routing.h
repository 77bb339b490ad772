#pragma once
// Where a page call goes: "plugin:<facility>|<command>" names go through the
// access checker to a facility, every other name to the program's handler.
#include <optional>
#include <string_view>
#include <vector>

#include "shell/acl.h"
#include "shell/facility.h"
#include "shell/invoke.h"

namespace shell::detail {

inline constexpr std::string_view kPluginPrefix = "plugin:";

struct PluginName {
  std::string_view facility; // up to the first "|"
  std::string_view command;  // after it, up to a further "|"
};

// Splits a name that starts with "plugin:"; nothing for any other name.
std::optional<PluginName> split_plugin_name(std::string_view name);

class Router {
public:
  Router(const std::vector<FacilityPtr> &facilities, const CommandHandler &handler,
         const CommandAccessChecker &checker)
      : facilities_(facilities), handler_(handler), checker_(checker) {}

  // Runs on the main thread. Every call is answered: by the facility or
  // handler that takes it, or here with the refusal or "not found" text.
  void route(Invoke &invoke, const CallOrigin &origin) const;

private:
  Facility *find_facility(std::string_view name) const;

  const std::vector<FacilityPtr> &facilities_;
  const CommandHandler &handler_;
  const CommandAccessChecker &checker_;
};

} // namespace shell::detail
