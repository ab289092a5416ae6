#include "platform/java_bridge/anr_supervisor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics_sdk/data_dir_engine.h"
#include "platform/java_bridge/java_bridge.h"

namespace javabridge {
namespace {

using platformtest::fs::path;

// The watchdog runs on its own thread against a clock that only the test moves; after each move the
// test waits until the thread has looked at the new time, so no test waits on real seconds.
class AnrSupervisorTest : public platformtest::DataDirEngine {
  protected:
    static constexpr double kUtc = 1798761600.0 + 42.0;  // 2027-01-01T00:00:42Z

    void call(const char* method) {
        engine->system<JavaBridge>().findClass("ANRSupervisor").callStatic(method);
    }

    FrameWatchdog& startWatchdog() {
        AnrSupervisor::Settings settings;
        settings.watchdog.now = [this] { return fakeNow.load(); };
        settings.watchdog.pollInterval = 0.001;
        settings.watchdog.stallSeconds = AnrSupervisor::kStallSeconds;
        settings.utcNow = [] { return kUtc; };
        engine->system<JavaBridge>().anrSupervisor().configure(settings);
        call("create");
        call("start");
        FrameWatchdog* watchdog = engine->system<JavaBridge>().anrSupervisor().watchdog();
        EXPECT_TRUE(watchdog && watchdog->running());
        // The watch counts from the thread's first reading of the clock; time moves only after it.
        EXPECT_TRUE(watchdog->awaitLooks(1));
        return *watchdog;
    }
    FrameWatchdog& watchdog() { return *engine->system<JavaBridge>().anrSupervisor().watchdog(); }

    // Moves the watchdog's clock and lets it look; two looks, since the first may have read the old time.
    void pass(double seconds) {
        fakeNow = fakeNow + seconds;
        ASSERT_TRUE(watchdog().awaitLooks(2));
    }
    void frameSeen() {
        frame();
        pass(0);
    }
    // The watch counts from now: half a second short of the stall nothing more is reported, at it one.
    void expectStallCountedFromNow(const char* why) {
        SCOPED_TRACE(why);
        const std::size_t before = report().size();
        pass(0);
        pass(AnrSupervisor::kStallSeconds - 0.5);
        EXPECT_EQ(report().size(), before);
        pass(0.5);
        EXPECT_EQ(report().size(), before + 1);
    }
    std::vector<std::string> report() const {
        return platformtest::readLines(scratch / "data" / AnrSupervisor::kReportFile);
    }

    std::atomic<double> fakeNow{100.0};
};

TEST_F(AnrSupervisorTest, FiresOncePerStallAndWritesTheReport) {
    startWatchdog();
    frames(2);
    frameSeen();
    pass(4.75);
    EXPECT_TRUE(report().empty());
    pass(0.75);
    ASSERT_EQ(report().size(), 1u);
    EXPECT_EQ(
        report()[0],
        "2027-01-01T00:00:42.000Z ANRSupervisor: the main thread has completed no frame for 5.5 s (last "
        "frame 3)");
    pass(30);
    EXPECT_EQ(report().size(), 1u) << "one report per stall";
    EXPECT_EQ(errorLines(), 0u) << "the log is the main thread's, reached through its queue";

    frameSeen();
    ASSERT_EQ(errorLines(), 1u);
    EXPECT_EQ(logLines.lines()[0].text, report()[0].substr(25));
    expectStallCountedFromNow("the next stall is reported again");
}

TEST_F(AnrSupervisorTest, QuietWhileFramesKeepComing) {
    startWatchdog();
    for (int i = 0; i < 40; ++i) {
        pass(i % 2 ? 4.9 : 0.5);
        frameSeen();
    }
    EXPECT_TRUE(report().empty());
    EXPECT_EQ(errorLines(), 0u);
}

TEST_F(AnrSupervisorTest, ReportReachesTheLogWhereverTheFileCanOrCannotBeWritten) {
    const struct {
        const char* what;
        path dataDir;
        std::size_t errors;
    } cases[] = {
        {"no data dir: log only", path(), 1},
        {"data dir is a file", notAFolder(), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restart(c.dataDir);
        startWatchdog();
        pass(5.0);
        frame();
        EXPECT_EQ(errorLines(), c.errors);
        EXPECT_TRUE(logLines.contains("has completed no frame for 5.0 s"));
    }
}

TEST_F(AnrSupervisorTest, StopEndsTheWatchAndStartBeginsANewOne) {
    startWatchdog();
    call("stop");
    EXPECT_FALSE(watchdog().running());
    fakeNow = fakeNow + 60;
    call("start");
    expectStallCountedFromNow("a new watch counts from its start");
}

TEST_F(AnrSupervisorTest, AppInTheBackgroundIsNotStalled) {
    startWatchdog();
    frameSeen();
    engine->setApplicationPaused(true);
    pass(30);
    EXPECT_TRUE(report().empty());
    engine->setApplicationPaused(false);
    expectStallCountedFromNow("the stall counts from the return");
}

TEST_F(AnrSupervisorTest, StartWithoutCreateLogsOneErrorAndWatchesNothing) {
    call("start");
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_EQ(engine->system<JavaBridge>().anrSupervisor().watchdog(), nullptr);
    FrameWatchdog& first = startWatchdog();
    call("create");
    EXPECT_EQ(&watchdog(), &first) << "a second create keeps the running watchdog";
}

TEST_F(AnrSupervisorTest, TestStallBlocksTheMainThreadLongEnoughForTheWatchdogToFire) {
    FrameWatchdog& dog = startWatchdog();
    frameSeen();
    const double before = fakeNow;
    std::atomic<bool> returned{false};
    std::atomic<bool> unseen{false};
    // Time moves on its own while the main thread is blocked, as real time would, and goes on moving even
    // if the watchdog stops looking, so that a failure cannot block the test for good.
    std::jthread time([&] {
        while (!returned) {
            fakeNow = fakeNow + 0.25;
            if (!unseen && !dog.awaitLooks(2)) unseen = true;
        }
    });
    call("generateANROnMainThreadTEST");
    returned = true;
    time.join();
    EXPECT_FALSE(unseen);

    EXPECT_GE(fakeNow - before, AnrSupervisor::kTestStallSeconds);
    EXPECT_EQ(report().size(), 1u) << "fired while the main thread was blocked";
    frame();
    EXPECT_EQ(errorLines(), 1u);
    EXPECT_TRUE(logLines.contains("ANRSupervisor: the main thread has completed no frame"));
}

}  // namespace
}  // namespace javabridge
