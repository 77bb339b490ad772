/*
 * Answers a call at most once: only the first resolve or reject is sent, and later ones are
 * ignored.
 */
#include "shell/invoke.h"

namespace shell {

void Responder::resolve(nlohmann::json value) {
  if (!answered_.exchange(true))
    send_resolve(std::move(value));
}

void Responder::reject(std::string message) {
  if (!answered_.exchange(true))
    send_reject(std::move(message));
}

} // namespace shell
