/*
 * Checks that a responder passes on only the first of several answers. The answers may come one
 * after another on one thread, or race from eight threads at once.
 */
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "fake_responder.h"

namespace {

using test_support::FakeResponder;

TEST(Responder, FirstAnswerWins) {
  FakeResponder resolved_first;
  resolved_first.resolve("one");
  // The base responder drops the reject and the later resolve, so send_resolve and send_reject are
  // reached only once and sends() stays at 1.
  resolved_first.reject("two");
  resolved_first.resolve("three");
  EXPECT_EQ(resolved_first.sends(), 1);
  EXPECT_EQ(resolved_first.answer().value().value, nlohmann::json("one"));
  EXPECT_EQ(resolved_first.answer().value().error, "");
  EXPECT_TRUE(resolved_first.answered());

  FakeResponder rejected_first;
  EXPECT_FALSE(rejected_first.answered());
  rejected_first.reject("no");
  rejected_first.resolve(nullptr);
  EXPECT_EQ(rejected_first.sends(), 1);
  EXPECT_EQ(rejected_first.answer().value().error, "no");
}

TEST(Responder, OneAnswerWhenThreadsRace) {
  for (int round = 0; round < 50; ++round) {
    FakeResponder responder;
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
      threads.emplace_back([&, i] {
        // Odd threads resolve and even threads reject, so both kinds of answer race each other;
        // the 50 rounds give an interleaving that lets two through more chances to show.
        if (i % 2)
          responder.resolve(i);
        else
          responder.reject("r");
      });
    for (auto &t : threads)
      t.join();
    ASSERT_EQ(responder.sends(), 1);
  }
}

} // namespace
