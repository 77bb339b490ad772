#pragma once
// A responder that records the one answer and the thread it came from.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "shell/invoke.h"

namespace host_test {

class FakeResponder : public shell::Responder {
public:
  struct Answer {
    std::optional<nlohmann::json> value; // set when resolved
    std::string error;                   // set when rejected
    std::thread::id thread;
  };

  // Waits up to five seconds for the answer.
  std::optional<Answer> wait() {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(5), [&] { return answer_.has_value(); });
    return answer_;
  }

protected:
  void send_resolve(nlohmann::json value) override {
    record(Answer{std::move(value), "", std::this_thread::get_id()});
  }
  void send_reject(std::string message) override {
    record(Answer{std::nullopt, std::move(message), std::this_thread::get_id()});
  }

private:
  void record(Answer answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  std::optional<Answer> answer_;
};

inline shell::Invoke make_call(std::string name, nlohmann::json args,
                               std::shared_ptr<FakeResponder> responder) {
  shell::Invoke call;
  call.name = std::move(name);
  call.body.json = std::move(args);
  call.responder = std::move(responder);
  return call;
}

// Runs one command function and gives its answer.
template <typename Command>
FakeResponder::Answer run_command(Command command, std::string name, nlohmann::json args) {
  auto responder = std::make_shared<FakeResponder>();
  auto call = make_call(std::move(name), std::move(args), responder);
  command(call);
  auto answer = responder->wait();
  return answer.value_or(FakeResponder::Answer{std::nullopt, "<no answer>", {}});
}

} // namespace host_test
