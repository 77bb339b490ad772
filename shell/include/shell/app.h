#pragma once
// The application builder and the run that opens the windows and runs the
// GTK main loop.
#include <vector>

#include "shell/context.h"
#include "shell/facility.h"
#include "shell/invoke.h"
#include "shell/result.h"

namespace shell {

class AppBuilder {
public:
  static AppBuilder with_defaults() { return AppBuilder{}; }
  // Adding consumes the builder and gives the extended one.
  AppBuilder facility(FacilityPtr added) &&;
  AppBuilder invoke_handler(CommandHandler handler) &&;

  // Creates the application from the context (its windows, the page served
  // from its asset table) and runs the main loop on the calling thread. On
  // success it does not return: the process ends with the application's
  // exit code when the last window closes. Gives an error when the
  // application cannot be created.
  Status run(AppContext context) &&;

  // For tests.
  const std::vector<FacilityPtr> &facilities() const { return facilities_; }
  bool has_command_handler() const { return static_cast<bool>(handler_); }

private:
  std::vector<FacilityPtr> facilities_;
  CommandHandler handler_;
};

} // namespace shell
