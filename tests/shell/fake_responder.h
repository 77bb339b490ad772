/*
 * Stands in for a real responder and records how a call was answered: each send takes the mutex,
 * counts itself in `sends`, and keeps the last resolved value or rejection message, so a test can
 * spot missing or repeated answers.
 */
#pragma once
// A responder that records what it was answered with.
#include <atomic>
#include <mutex>
#include <optional>
#include <string>

#include "shell/invoke.h"

struct FakeResponder : shell::Responder {
  std::mutex mutex;
  int sends = 0;
  std::optional<nlohmann::json> value;
  std::optional<std::string> error;

protected:
  void send_resolve(nlohmann::json v) override {
    std::lock_guard lock(mutex);
    ++sends;
    value = std::move(v);
  }
  void send_reject(std::string message) override {
    std::lock_guard lock(mutex);
    ++sends;
    error = std::move(message);
  }
};
