#include "shell/app.h"

#include "gtk/application.h"

namespace shell {

AppBuilder AppBuilder::plugin(FacilityPtr facility) && {
  facilities_.push_back(std::move(facility));
  return std::move(*this);
}

AppBuilder AppBuilder::invoke_handler(CommandHandler handler) && {
  handler_ = std::move(handler);
  return std::move(*this);
}

Status AppBuilder::run(AppContext context) && {
  return gtk::run_application(std::move(facilities_), std::move(handler_), std::move(context));
}

} // namespace shell
