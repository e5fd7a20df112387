/*
 * Checks that an interrupt or termination signal sets a flag while a guard lives.
 */
#include "app/interrupt.hpp"

#include <gtest/gtest.h>

#include <csignal>

namespace wy::app {
namespace {

TEST(InterruptGuard, CtrlCAndAPlainKillEndTheRunInsteadOfTheProcess) {
  for (const int signal : {SIGINT, SIGTERM}) {
    // A new guard for each signal must start with the flag clear, although the previous pass set
    // it.
    const InterruptGuard guard;
    EXPECT_FALSE(InterruptGuard::interrupted());
    ASSERT_EQ(std::raise(signal), 0);
    EXPECT_TRUE(InterruptGuard::interrupted()) << signal;
  }
  // The handlers it replaced are back.
  EXPECT_EQ(std::signal(SIGTERM, SIG_DFL), SIG_DFL);
  EXPECT_EQ(std::signal(SIGINT, SIG_DFL), SIG_DFL);
}

}  // namespace
}  // namespace wy::app
