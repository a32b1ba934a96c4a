// Shared by the bot's tests: long simulations (thousands of bot-played steps) run in the
// optimised build only; under the sanitizers the shorter tests cover the same code.
#pragma once
#include <gtest/gtest.h>

namespace bottest {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

} // namespace bottest

#define SKIP_LONG_SIMULATION_WHEN_SANITIZED()                                                                       \
    if (bottest::kSanitized) GTEST_SKIP() << "a long simulation of the game: it runs in the optimised build"
