#include <gtest/gtest.h>

#include "platform/engine/core/log.h"

namespace enginetest {
namespace {

// The script host reads the log through the tap: a game that switches its output off must not blind it.
TEST(LogTap, HearsEveryLineWhileTheOutputFollowsTheSwitch) {
    engine::Log log;
    engine::CapturingLogSink output, tap;
    log.setSink(&output);
    log.setTap(&tap);
    log.info("before");
    log.setEnabled(false);
    log.info("while off");
    log.error("a fault");
    ASSERT_EQ(tap.lines().size(), 3u);
    EXPECT_EQ(tap.lines()[1].text, "while off");
    EXPECT_EQ(tap.lines()[2].level, engine::LogLevel::Error);
    ASSERT_FALSE(output.lines().empty());
    EXPECT_EQ(output.lines().front().text, "before");
    EXPECT_FALSE(output.contains("while off")) << "the output still follows the switch";
    log.setTap(nullptr);
    log.info("after");
    EXPECT_EQ(tap.lines().size(), 3u);
}

}  // namespace
}  // namespace enginetest
