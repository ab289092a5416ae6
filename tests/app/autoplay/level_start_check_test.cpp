/*
 * Checks the rule that finds leaks by comparing live counts at successive starts of the same kind
 * of level. The first kWarmUpStarts starts of a kind may grow freely and set its mark; a later
 * start above that mark yields a failure text, otherwise nothing. The tests feed made-up counts,
 * so no game runs.
 */
#include "app/autoplay/level_start_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/autoplay/live_counts.h"

namespace {

using ::testing::HasSubstr;

// The defaults form a shared baseline, so a test names just the count it wants to raise.
app::LiveCounts counts(std::size_t objects, std::size_t handles = 100, std::size_t calls = 1,
                       std::size_t routines = 1) {
    app::LiveCounts c;
    c.objects = objects;
    c.handles = handles;
    c.sceneCalls = calls;
    c.sceneRoutines = routines;
    return c;
}

TEST(LevelStartCheck, AllowsGrowthOnlyWhileALevelKindWarmsUp) {
    app::LevelStartCheck check;
    std::size_t objects = 10;
    for (int i = 0; i < app::LevelStartCheck::kWarmUpStarts; ++i)
        EXPECT_FALSE(check.levelStarted("level 0", counts(objects++))) << "start " << i + 1 << " warms up";
    // The loop's increment runs after each use, so the highest count the check has seen is one
    // below the variable.
    const std::size_t mark = objects - 1;
    EXPECT_FALSE(check.levelStarted("level 0", counts(mark)));
    EXPECT_FALSE(check.levelStarted("level 0", counts(mark - 1)));
    auto grown = check.levelStarted("level 0", counts(mark + 1));
    ASSERT_TRUE(grown);
    // Two starts after the warm-up were accepted, at the mark and one below it, which makes this
    // one number kWarmUpStarts + 3.
    EXPECT_THAT(*grown,
                HasSubstr("level 0 (start " + std::to_string(app::LevelStartCheck::kWarmUpStarts + 3) +
                          "): objects " + std::to_string(mark + 1)));
    EXPECT_EQ(check.peakObjects(), mark + 1);
}

TEST(LevelStartCheck, ComparesEachCountAndOnlyLikeWithLike) {
    struct Case {
        const char* what;
        app::LiveCounts later;
    };
    // Each row raises one count by one over the baseline of 10, 100, 1 and 1.
    const Case grown[] = {
        {"objects", counts(11)},
        {"handles", counts(10, 101)},
        {"scene calls", counts(10, 100, 2)},
        {"scene routines", counts(10, 100, 1, 2)},
    };
    for (const auto& c : grown) {
        app::LevelStartCheck check;
        for (int i = 0; i < app::LevelStartCheck::kWarmUpStarts; ++i)
            check.levelStarted("level 3", counts(10));
        EXPECT_FALSE(check.levelStarted("level 4", c.later)) << c.what << ": another kind has its own mark";
        EXPECT_TRUE(check.levelStarted("level 3", c.later)) << c.what;
    }
}

TEST(LevelStartCheck, LeavesTheRunWideAdWorkOutOfTheComparison) {
    app::LevelStartCheck check;
    for (int i = 0; i < app::LevelStartCheck::kWarmUpStarts; ++i)
        check.levelStarted("level 1", counts(10));
    app::LiveCounts later = counts(10);
    later.runWideCalls = 3;
    later.runWideRoutines = 2;
    EXPECT_FALSE(check.levelStarted("level 1", later));
}

}  // namespace
