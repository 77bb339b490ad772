#pragma once
// A responder that keeps the one answer a call gets.
#include <optional>
#include <string>

#include "shell/invoke.h"

namespace manifest_test {

class FakeResponder : public shell::Responder {
public:
  std::optional<nlohmann::json> resolved;
  std::optional<std::string> rejected;

protected:
  void send_resolve(nlohmann::json value) override { resolved = std::move(value); }
  void send_reject(std::string message) override { rejected = std::move(message); }
};

// An open_url call as the shell hands it to the facility.
struct Call {
  std::shared_ptr<FakeResponder> responder = std::make_shared<FakeResponder>();
  shell::Invoke invoke;
  explicit Call(nlohmann::json args) {
    invoke.name = "plugin:opener|open_url";
    invoke.body.json = std::move(args);
    invoke.responder = responder;
  }
};

} // namespace manifest_test
