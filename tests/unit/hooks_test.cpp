/*
 * Checks the process hooks and checked arithmetic: a swapped-in message hook sees each shown
 * message until the old one is restored, a reseeded random source repeats its in-range draws, and
 * the checked helpers throw just past their limits.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Checked.h"
#include "Hooks.h"

using namespace bignum;

TEST(Hooks, MessageHookRecordsAndRestores) {
    std::vector<std::string> seen;
    auto old = SetMessageHook([&](const std::string& t) { seen.push_back(t); });
    ShowMessage("Can't divide by 0");
    // Restoring the saved hook stops later messages from reaching this test's local vector after
    // it is gone.
    SetMessageHook(old);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Can't divide by 0");
}

TEST(Hooks, RandomStaysInRangeAndIsReproducible) {
    RandSeed(42);
    std::vector<int64_t> first;
    for (int i = 0; i < 100; ++i) {
        const int64_t v = Random(7);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 7);
        first.push_back(v);
    }
    RandSeed(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(Random(7), first[i]);
    EXPECT_EQ(Random(0), 0);
}

TEST(Checked, OverflowRaises) {
    EXPECT_THROW(checked::add<int32_t>(INT32_MAX, 1), EIntOverflow);
    EXPECT_THROW(checked::neg<int64_t>(INT64_MIN), EIntOverflow);
    // INT64_MAX / 2 + 1 is 2^62, so doubling it gives 2^63, one past INT64_MAX.
    EXPECT_THROW(checked::mul<int64_t>(INT64_MAX / 2 + 1, 2), EIntOverflow);
    EXPECT_EQ(checked::add<int32_t>(2, 3), 5);
    EXPECT_THROW((checked::narrow<int32_t>(int64_t{1} << 40)), EIntOverflow);
    EXPECT_THROW((checked::in_range<int32_t>(65536, 0, 65535)), ERangeError);
    EXPECT_EQ((checked::in_range<int32_t>(65535, 0, 65535)), 65535);
}
