/*
 * Checks the line printed when saved progress changes. Tests set preferences, commit them and call
 * afterFrame, which writes to a string stream the changed progress keys, or nothing. Settings such
 * as Music are left out, and changes not yet committed stay unreported until a later call finds
 * them committed.
 */
#include "app/host/commit_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/host/options.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"

namespace {

class CommitReportTest : public ::testing::Test {
  protected:
    engine::Log log;
    engine::Preferences prefs{{}, log.errorReport()};
    std::ostringstream out;
    // Writes into out, so it is declared after the stream.
    app::CommitReport report{out};
};

TEST_F(CommitReportTest, ReportsOnlyProgressKeysAndOnlyWhenTheyChange) {
    prefs.setInt("Level", 2);
    prefs.setInt("Medal 1", 3);
    prefs.setInt("Music", 1);
    prefs.commit();
    report.afterFrame(prefs);
    EXPECT_EQ(out.str(), "committed: Level=2 Medal 1=3\n");

    out.str("");
    // Nothing was committed since the last report, so this call must stay silent; the next follows
    // a commit that holds only Music.
    report.afterFrame(prefs);
    prefs.setInt("Music", 0);
    prefs.commit();
    report.afterFrame(prefs);
    EXPECT_EQ(out.str(), "");

    // The key did not exist before, so storing 0 still counts as a change and is reported.
    prefs.setInt("TotalCoinsEarned", 0);
    prefs.setInt("UnlockedPlayer3", 1);
    prefs.commit();
    report.afterFrame(prefs);
    EXPECT_EQ(out.str(), "committed: TotalCoinsEarned=0 UnlockedPlayer3=1\n");
}

// A line the child prints is a promise that the value is on disk.
TEST_F(CommitReportTest, SaysNothingWhileChangesWaitForTheirCommit) {
    prefs.setInt("Level", 4);
    report.afterFrame(prefs);
    EXPECT_EQ(out.str(), "");
    prefs.commit();
    report.afterFrame(prefs);
    EXPECT_EQ(out.str(), "committed: Level=4\n");
}

// The number must be there and must end the key: a bare prefix fails, and so does 1x. A number
// after a prefix that is not a progress name, as in Vehicle 1, does not help.
TEST(CommitReportKeys, NumberedKeysNeedTheirNumber) {
    EXPECT_TRUE(app::CommitReport::isProgressKey("Time 12"));
    EXPECT_FALSE(app::CommitReport::isProgressKey("Time "));
    EXPECT_FALSE(app::CommitReport::isProgressKey("Medal 1x"));
    EXPECT_FALSE(app::CommitReport::isProgressKey("UnlockedPlayer"));
    EXPECT_FALSE(app::CommitReport::isProgressKey("Vehicle 1"));
}

TEST(ReportCommitsOption, BelongsToAutoplay) {
    // Gives the same answer for every variable, so parsing does not depend on the real
    // environment.
    auto env = [](std::string_view) -> std::optional<std::string> { return "/home/ada"; };
    std::vector<std::string_view> with = {"--headless", "--autoplay", "--report-commits"};
    auto parsed = app::Options::parse(with, {"/src/content", env});
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.reportCommits);
    std::vector<std::string_view> without = {"--headless", "--report-commits"};
    EXPECT_FALSE(app::Options::parse(without, {"/src/content", env}).ok());
}

}  // namespace
