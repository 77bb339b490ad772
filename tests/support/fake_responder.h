#pragma once
// A responder that records the answers that reach it and the thread each
// came from, and lets a test wait for the first.
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "shell/invoke.h"

namespace test_support {

class FakeResponder : public shell::Responder {
public:
  struct Answer {
    std::optional<nlohmann::json> value; // set when resolved
    std::string error;                   // set when rejected
    std::thread::id thread;
  };

  // The first answer, waiting up to five seconds for it.
  std::optional<Answer> wait() {
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, std::chrono::seconds(5), [&] { return answer_.has_value(); });
    return answer_;
  }
  // The first answer as it stands now.
  std::optional<Answer> answer() {
    std::lock_guard lock(mutex_);
    return answer_;
  }
  // How many answers came through (the shell lets only the first pass).
  int sends() {
    std::lock_guard lock(mutex_);
    return sends_;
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
    if (sends_++ == 0)
      answer_ = std::move(answer);
    cv_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable cv_;
  int sends_ = 0;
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

// A call with a responder of its own, as the shell hands it on.
struct RecordedCall {
  RecordedCall(std::string name, nlohmann::json args)
      : invoke(make_call(std::move(name), std::move(args), responder)) {}
  std::shared_ptr<FakeResponder> responder = std::make_shared<FakeResponder>();
  shell::Invoke invoke;
};

// Runs one command function and gives its answer.
template <typename Command>
FakeResponder::Answer run_command(Command command, std::string name, nlohmann::json args) {
  auto responder = std::make_shared<FakeResponder>();
  auto call = make_call(std::move(name), std::move(args), responder);
  command(call);
  auto answer = responder->wait();
  return answer.value_or(FakeResponder::Answer{std::nullopt, "<no answer>", {}});
}

} // namespace test_support
