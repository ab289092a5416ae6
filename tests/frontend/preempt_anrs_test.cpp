/*
 * Checks that PreemptANRs creates and starts the platform's supervisor in the first scene, and
 * that it outlives that scene without starting it twice. Two tests register a recording class
 * under the name "ANRSupervisor" and compare the order of calls; the last uses the supervisor
 * built into the Java bridge.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "frontend/frontend_fixture.h"
#include "frontend/preempt_anrs.h"
#include "platform/java_bridge/java_bridge.h"
#include "progress/scene_contract.h"

namespace bustest {
namespace {

using ::testing::ElementsAre;

class Watchdog : public FrontendFixture {
  protected:
    javabridge::JavaBridge& bridge() { return engine->system<javabridge::JavaBridge>(); }
    // Stands in for the platform side's class, writing down the calls it gets.
    void recordSupervisorCalls() {
        javabridge::NativeClass methods;
        // Each handler writes down the name it was registered under, so calls holds the order in
        // which they arrived.
        for (const char* name : {"create", "start", "stop", "generateANROnMainThreadTEST"})
            methods[name] = [this, name] { calls.emplace_back(name); };
        bridge().registerNativeClass("ANRSupervisor", methods);
    }
    // Register the recorder or configure the supervisor before calling this, as create and start
    // are called by the time it returns.
    bus::PreemptANRs& startFromSceneZero() {
        openScene(bus::scenes::kSplash);
        auto& watchdog = spawn<bus::PreemptANRs>("Watchdog");
        frame();
        return watchdog;
    }

    std::vector<std::string> calls;
};

TEST_F(Watchdog, TheFirstSceneCreatesAndStartsItForTheWholeRun) {
    recordSupervisorCalls();
    bus::PreemptANRs& watchdog = startFromSceneZero();
    EXPECT_THAT(calls, ElementsAre("create", "start"));
    EXPECT_TRUE(watchdog.object().persistent());
    openScene(bus::scenes::kLoading);
    EXPECT_TRUE(world().find("Watchdog"));
    EXPECT_THAT(calls, ElementsAre("create", "start")) << "started once";
}

TEST_F(Watchdog, TheTestControlStartsItAndHangsTheMainThread) {
    recordSupervisorCalls();
    bus::PreemptANRs& watchdog = startFromSceneZero();
    // Drops the create and start of the launch, leaving only what the test button causes.
    calls.clear();
    watchdog.OnTestButtonClicked();
    EXPECT_THAT(calls, ElementsAre("start", "generateANROnMainThreadTEST"));
}

TEST_F(Watchdog, ThePlatformsOwnSupervisorIsRunningAfterTheFirstFrame) {
    // Shared with the watchdog's thread, which may look once more after the test body ends.
    auto now = std::make_shared<std::atomic<double>>(0);
    // The clock stays at 0 throughout, so however often the thread polls, it sees no time pass and
    // no time limit can run out.
    javabridge::AnrSupervisor::Settings settings;
    settings.watchdog.now = [now] { return now->load(); };
    settings.watchdog.pollInterval = 0.001;
    settings.utcNow = [] { return 0.0; };
    bridge().anrSupervisor().configure(settings);
    startFromSceneZero();
    ASSERT_TRUE(bridge().anrSupervisor().watchdog());
    EXPECT_TRUE(bridge().anrSupervisor().watchdog()->running());
    EXPECT_FALSE(logLines.contains("ANRSupervisor")) << "no call went astray";
}

}  // namespace
}  // namespace bustest
