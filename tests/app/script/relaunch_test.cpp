/*
 * Checks that the relaunch command starts the game afresh inside the same process: stored progress
 * and the log survive, while the scene, the run's records and static state begin again. Each test
 * runs on a private copy of the sample scenes with its data folder beside it, so the content can
 * be removed without touching the sources.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/script_run_fixture.h"
#include "frontend/analytics_initialization.h"
#include "frontend/selection_store_handler.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

// The sample scenes copied beside a data folder, so a test can take the content away from under a run.
fs::path runFolder() {
    return fs::temp_directory_path() / ("relaunch-" + std::to_string(::getpid()));
}

app::HostSettings copiedSample() {
    // The folder name is the same for all tests in a process, so leftovers are cleared before
    // copying.
    fs::remove_all(runFolder());
    fs::create_directories(runFolder() / "content");
    for (const auto& entry : fs::directory_iterator(fs::path(BUS_SOURCE_DIR) / "tests/e2e/sample")) {
        // Takes only the files directly in the sample folder; subfolders are not copied.
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), runFolder() / "content" / entry.path().filename());
    }
    app::HostSettings s;
    s.sceneList = runFolder() / "content/scenes.txt";
    s.dataDir = runFolder() / "data";
    return s;
}

class Relaunch : public ScriptRun {
  protected:
    // The copy is made while the base is being constructed, before this class has members, which
    // is why the helpers are free functions.
    Relaunch() : ScriptRun(copiedSample()) {}
    ~Relaunch() override {
        // The host stops before its folder is deleted, so it is no longer working in there. The
        // static is reset by hand because it outlives the fixture.
        host.shutdown();
        bus::SelectionStoreHandler::currentSelectedbus = 0;
        fs::remove_all(runFolder());
    }
};

TEST_F(Relaunch, StartsAgainAtSceneZeroOnTheStoredProgress) {
    pass("call Probe SetCoins 7\ncall Probe LoadScene 1\nframes 1\nexpect-scene 1");
    pass("relaunch\nexpect-scene 0\nexpect-pref coins int 7\nexpect-gone Probe\nexpect-visible Canvas/Play");
    // One frame of 1/60 s ran before the relaunch, and the clock still shows it: the relaunch
    // neither resets the time nor adds to it.
    EXPECT_NEAR(host.hostSeconds(), 1 / 60.0, 1e-9) << "host time goes on";
}

TEST_F(Relaunch, RunWideStaticsStartAgain) {
    // Both statics get values other than their starting ones, or the reset couldn't be seen.
    bus::SelectionStoreHandler::currentSelectedbus = 3;
    bus::AnalyticsInitialization::analyticsInitialized = true;
    pass("relaunch");
    EXPECT_EQ(bus::SelectionStoreHandler::currentSelectedbus, 0);
    EXPECT_FALSE(bus::AnalyticsInitialization::analyticsInitialized);
}

TEST_F(Relaunch, RecordsOfTheNewRunCountFromItsStartAndTheLogRunsOn) {
    pass("press Play\nexpect-sound click\ncall Probe Say 'first run'");
    // The second click is found in the new run's record, while the line logged before the relaunch
    // can still be found in the log.
    pass("relaunch\npress Play\nexpect-sound click\nexpect-log 'first run'");
    host.engine().log().info("second run");
    pass("expect-log 'second run'");
    EXPECT_TRUE(quiet.contains("second run")) << "the output keeps its sink";
}

TEST_F(Relaunch, ALaunchThatCannotStartEndsTheScript) {
    // Without the scene list the new launch has nothing to load. The script ends at the relaunch
    // line, with that command named in the error.
    fs::remove(runFolder() / "content/scenes.txt");
    auto outcome = run("relaunch\nexpect-scene 0");
    EXPECT_EQ(outcome.status, app::kExitUnreadable);
    EXPECT_THAT(outcome.err, ::testing::HasSubstr("relaunch: the relaunch could not start: "));
}

}  // namespace
}  // namespace apptest
