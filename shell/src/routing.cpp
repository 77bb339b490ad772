/*
 * Sends each page call where it belongs. Plugin names are split into facility and command,
 * admitted by the access checker and given to the facility of that name; other names go to the
 * program's handler. Calls that nothing takes, refusals and thrown exceptions are rejected here.
 */
#include "routing.h"

#include <cstdlib>
#include <new>

#include "shell/fatal.h"

namespace shell::detail {

// The parts are views into name. "plugin:opener|open_url" gives "opener" and "open_url",
// "plugin:fs" gives an empty command, and "plugin:a|b|c" gives the command "b".
std::optional<PluginName> split_plugin_name(std::string_view name) {
  if (!name.starts_with(kPluginPrefix))
    return std::nullopt;
  const auto rest = name.substr(kPluginPrefix.size());
  const auto bar = rest.find('|');
  if (bar == std::string_view::npos)
    return PluginName{rest, {}};
  auto command = rest.substr(bar + 1);
  command = command.substr(0, command.find('|'));
  return PluginName{rest.substr(0, bar), command};
}

namespace {

// A handler that moved the call away answers it itself.
void reject(Invoke &invoke, std::string text) {
  if (invoke.responder)
    invoke.responder->reject(std::move(text));
}

} // namespace

Facility *Router::find_facility(std::string_view name) const {
  for (const auto &facility : facilities_)
    if (facility->name() == name)
      return facility.get();
  return nullptr;
}

void Router::route(Invoke &invoke, const CallOrigin &origin) const {
  // Handlers run inside a GTK signal: nothing may unwind into C code.
  try {
    if (const auto plugin = split_plugin_name(invoke.name)) {
      // Admission comes before lookup, so a refused call gets the checker's text even when its
      // facility does not exist.
      if (const auto admitted = checker_.admit(invoke.name, origin); !admitted) {
        reject(invoke, admitted.error());
        return;
      }
      const std::string command(plugin->command);
      auto *facility = find_facility(plugin->facility);
      // A facility that returns false for the command is treated the same as a missing facility.
      if (!facility || !facility->handle(command, invoke, origin))
        reject(invoke, "Command " + command + " not found");
      return;
    }
    if (!handler_ || !handler_(invoke))
      reject(invoke, "Command " + invoke.name + " not found");
  } catch (const std::bad_alloc &) {
    // Running out of memory aborts, and a fatal error exits at once with the fatal exit code. Any
    // other exception becomes the call's rejection text.
    std::abort();
  } catch (const FatalError &) {
    std::_Exit(kFatalExitCode);
  } catch (const std::exception &e) {
    reject(invoke, e.what());
  } catch (...) {
    reject(invoke, "The command failed");
  }
}

} // namespace shell::detail
