/*
 * Checks how a class name and a method name lead to a native function: findClass returns a handle,
 * and callStatic on it runs the function registered under that method name. A name that leads
 * nowhere is harmless and leaves one error in the log. The ANRSupervisor class is present without
 * being registered and controls the frame watchdog.
 */
#include "platform/java_bridge/java_bridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/engine_fixture.h"

namespace javabridge {
namespace {

class JavaBridgeTest : public enginetest::EngineFixture {
  protected:
    JavaBridge& bridge() { return engine.system<JavaBridge>(); }
};

TEST_F(JavaBridgeTest, StaticCallRunsTheNamedNativeMethodOnly) {
    std::vector<std::string> calls;
    // The lambdas hold `calls` by reference, so it is declared before them and outlives the calls
    // made below.
    bridge().registerNativeClass(
        "Probe", {{"ping", [&] { calls.push_back("ping"); }}, {"pong", [&] { calls.push_back("pong"); }}});
    const JavaClass probe = bridge().findClass("Probe");
    EXPECT_TRUE(probe.found());
    probe.callStatic("pong");
    probe.callStatic("ping");
    EXPECT_EQ(calls, (std::vector<std::string>{"pong", "ping"}));
    EXPECT_TRUE(logLines.lines().empty());
}

TEST_F(JavaBridgeTest, UnknownClassOrMethodDoesNothingButLogOneError) {
    int pings = 0;
    bridge().registerNativeClass("Probe", {{"ping", [&] { ++pings; }}});
    // Covers names that differ only in case, empty names, and a known class asked for a method it
    // lacks.
    const struct {
        const char* cls;
        const char* method;
    } cases[] = {
        {"NoSuchClass", "ping"},      {"probe", "ping"}, {"Probe", "Ping"}, {"Probe", ""},
        {"ANRSupervisor", "destroy"}, {"", "create"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.method);
        // Cleared for each case, so the count of one covers the lookup and the call together: a
        // missing class must not be reported by both.
        logLines.clear();
        bridge().findClass(c.cls).callStatic(c.method);
        ASSERT_EQ(logLines.lines().size(), 1u);
        EXPECT_EQ(logLines.lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(logLines.lines()[0].text.find(std::string(c.cls) + "." + c.method), std::string::npos)
            << logLines.lines()[0].text;
    }
    EXPECT_EQ(pings, 0);
    // None of the failed calls, "ANRSupervisor.destroy" and ".create" included, may have created a
    // watchdog.
    EXPECT_EQ(bridge().anrSupervisor().watchdog(), nullptr);
    EXPECT_FALSE(bridge().findClass("NoSuchClass").found());
}

// The three calls are separate steps: create makes a watchdog that is not yet running, start sets
// it going, and stop ends the run but keeps the object.
TEST_F(JavaBridgeTest, TheWatchdogClassIsAlwaysThere) {
    const JavaClass supervisor = bridge().findClass("ANRSupervisor");
    ASSERT_TRUE(supervisor.found());
    supervisor.callStatic("create");
    ASSERT_NE(bridge().anrSupervisor().watchdog(), nullptr);
    EXPECT_FALSE(bridge().anrSupervisor().watchdog()->running());
    supervisor.callStatic("start");
    EXPECT_TRUE(bridge().anrSupervisor().watchdog()->running());
    supervisor.callStatic("stop");
    EXPECT_FALSE(bridge().anrSupervisor().watchdog()->running());
    EXPECT_TRUE(logLines.lines().empty());
}

}  // namespace
}  // namespace javabridge
