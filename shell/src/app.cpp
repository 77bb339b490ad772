/*
 * Collects facilities and a command handler on a builder that is consumed by each call, then
 * passes them with the context to the platform backend to run.
 */
#include "shell/app.h"

#include "backend.h"

namespace shell {

AppBuilder AppBuilder::facility(FacilityPtr added) && {
  facilities_.push_back(std::move(added));
  return std::move(*this);
}

AppBuilder AppBuilder::invoke_handler(CommandHandler handler) && {
  handler_ = std::move(handler);
  return std::move(*this);
}

Status AppBuilder::run(AppContext context) && {
  return backend::run_application(std::move(facilities_), std::move(handler_), std::move(context));
}

} // namespace shell
