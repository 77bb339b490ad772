#pragma once
// A facility ("plugin") adds page commands under "plugin:<name>|<command>"
// and may add start-up scripts to every page.
#include <memory>
#include <string>
#include <vector>

#include "shell/acl.h"
#include "shell/invoke.h"

namespace shell {

struct AppContext;

class Facility {
public:
  virtual ~Facility() = default;
  virtual std::string name() const = 0;
  // Scripts injected at document start into every page.
  virtual std::vector<std::string> page_scripts() const { return {}; }
  // Called once on the main thread when the application starts.
  virtual void setup(const AppContext &) {}
  // An admitted command; `command` is the part after "|". Returns false when
  // the facility has no such command (the shell answers "Command <command>
  // not found").
  virtual bool handle(const std::string &command, Invoke &invoke, const CallOrigin &origin) = 0;
};

using FacilityPtr = std::unique_ptr<Facility>;

} // namespace shell
