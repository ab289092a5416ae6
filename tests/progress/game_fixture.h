#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/prefs/preferences.h"

namespace bustest {

// A game run on a manual clock, with its preferences in a folder of the test's own, so that a test can
// end the run and launch the game again on what it stored.
class GameFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    GameFixture() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir =
            std::filesystem::temp_directory_path() / ("bus-" + std::string(info->test_suite_name()) + "-" +
                                                      info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        launch();
    }
    ~GameFixture() override {
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    // Ends the run (its preferences are committed) and starts a new one on the same store.
    void relaunch() {
        engine.reset();
        launch();
    }

    void frame(double dt = kFrame) {
        clock.advance(dt);
        engine->step();
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }

    engine::World& world() { return engine->world(); }
    engine::Preferences& prefs() { return engine->preferences(); }

    engine::SceneObject& object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return world().createObject(name, parent);
    }
    // An object carrying one component, alive with its creation calls once this returns.
    template <class T>
    T& spawn(const std::string& name, engine::SceneObject* parent = nullptr) {
        T* component = nullptr;
        world().build([&] { component = object(name, parent).template addComponent<T>(); });
        return *component;
    }

    std::filesystem::path dataDir;
    engine::ManualClock clock;
    engine::CapturingLogSink logLines;
    std::unique_ptr<engine::Engine> engine;

  private:
    void launch() {
        engine = std::make_unique<engine::Engine>(clock, engine::EngineOptions{dataDir, 1});
        engine->log().setSink(&logLines);
    }
};

}  // namespace bustest
