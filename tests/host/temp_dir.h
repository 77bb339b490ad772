/*
 * Gives each test its own folder in dir_, named from the process id, suite name and test name.
 * SetUp deletes any leftover of that name and creates it empty, and TearDown removes it again.
 */
#pragma once
// A fresh folder per test, removed afterwards.
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace host_test {

class TempDirTest : public testing::Test {
protected:
  void SetUp() override {
    const auto *test = testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("quennivar-host-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" +
            test->name());
    // Clears a folder left by an earlier test of the same name and process, so each test starts
    // empty.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

} // namespace host_test
