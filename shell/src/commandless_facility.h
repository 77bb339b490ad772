#pragma once
// A facility registered under its name that offers the page no command of
// its own: every call to it is answered "Command <command> not found".
#include <string>

#include "shell/facility.h"

namespace shell::detail {

class CommandlessFacility : public Facility {
public:
  explicit CommandlessFacility(std::string name) : name_(std::move(name)) {}
  std::string name() const override { return name_; }
  bool handle(const std::string &, Invoke &, const CallOrigin &) override { return false; }

private:
  std::string name_;
};

} // namespace shell::detail
