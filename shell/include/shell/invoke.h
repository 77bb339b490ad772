#pragma once
// One page-to-host call as the shell delivers it: a name, the arguments the
// page sent, and a responder through which exactly one answer goes back.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/result.h"

namespace shell {

// Thread-safe: an answer may be given from any thread; the shell carries it
// to the main loop. The first answer wins, later ones are ignored.
class Responder {
public:
  virtual ~Responder() = default;
  void resolve(nlohmann::json value);
  void reject(std::string message);
  bool answered() const { return answered_.load(); }

protected:
  virtual void send_resolve(nlohmann::json value) = 0;
  virtual void send_reject(std::string message) = 0;

private:
  std::atomic<bool> answered_{false};
};

using ResponderPtr = std::shared_ptr<Responder>;

// What the page passed as arguments: a JSON value (normally an object), or
// raw bytes (an ArrayBuffer or typed array).
struct InvokeBody {
  bool is_bytes = false;
  nlohmann::json json = nlohmann::json::object();
  std::string bytes;
};

struct Invoke {
  std::string name;
  InvokeBody body;
  ResponderPtr responder;
};

// Reads one string argument by key, or gives the rejection text the page
// receives: "invalid args `<key>` for command `<name>`: ...".
Result<std::string> string_arg(const Invoke &invoke, std::string_view key);

// The program's handler for names without a "plugin:" prefix. Returns false
// when it does not take the name; the shell then rejects the call with
// "Command <name> not found".
using CommandHandler = std::function<bool(Invoke &)>;

} // namespace shell
