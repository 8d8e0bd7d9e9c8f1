#include "platform/exit_memory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The tests run command after command in one process (none says EndWithTheCommand): what a
// command leaves to the exit is freed at once, so that memory does not pile up run after run.
TEST(ExitMemory, WhatARunKeepsIsFreedAtOnceWhereTheProgramGoesOn) {
  auto kept = std::make_shared<std::string>(1000, 'x');
  const std::weak_ptr<std::string> watched = kept;
  platform::LeaveToExit(std::move(kept));
  EXPECT_TRUE(watched.expired());
  platform::LeaveToExit(nullptr);  // nothing to keep
}

}  // namespace
