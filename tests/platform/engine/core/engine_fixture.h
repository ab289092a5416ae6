#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"

namespace enginetest {

// The smallest engine a rule can be shown on: a manual clock and frames stepped by the test.
class EngineFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EngineFixture() : engine(clock) { engine.log().setSink(&logLines); }

    void frame(double dt = kFrame) {
        clock.advance(dt);
        engine.step();
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    engine::SceneObject& object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return engine.world().createObject(name, parent);
    }

    engine::ManualClock clock;
    engine::CapturingLogSink logLines;
    engine::Engine engine;
};

// Writes every call it receives into a shared journal as "<label>.<call>".
class Journal : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Journal>& t) {
        t.name("Journal").field("label", &Journal::label).op("Ping", &Journal::Ping);
    }

    static std::vector<std::string>& entries() {
        static std::vector<std::string> all;
        return all;
    }

    void awake() override { note("awake"); }
    void onEnable() override { note("onEnable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void lateUpdate() override { note("lateUpdate"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onDisable() override { note("onDisable"); }
    void onDestroy() override { note("onDestroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }
    void Ping() { note("Ping"); }

    std::string label = "?";

  private:
    void note(const char* call) { entries().push_back(label + "." + call); }
};

// Same journal, a type that runs before the default order.
class EarlyJournal : public Journal {
  public:
    static void describe(engine::TypeBuilder<EarlyJournal>& t) {
        t.name("EarlyJournal").order(-100).field("label", &EarlyJournal::label);
    }
};

}  // namespace enginetest
