/*
 * Checks that bus::saturatingAdd clamps at both int limits and otherwise adds normally.
 */
#include "progress/saturating.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(SaturatingAdd, StopsAtTheLimitsInsteadOfWrapping) {
    // INT_MAX - 500 plus 500 reaches the limit exactly, without overflowing.
    const struct {
        int a, b, sum;
    } cases[] = {
        {2000, 500, 2500},     {INT_MAX, 500, INT_MAX}, {INT_MAX - 500, 500, INT_MAX},
        {INT_MAX, 1, INT_MAX}, {INT_MIN, -1, INT_MIN},  {INT_MIN, 500, INT_MIN + 500},
        {-100, -50, -150},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bus::saturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
    }
}

}  // namespace
