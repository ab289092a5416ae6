#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/host/headless_host.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "progress/data_storage.h"

namespace contenttest {

// The committed content run by the headless host, preferences in memory.
class ContentFixture : public ::testing::Test {
  protected:
    ContentFixture() : host(settings()) {
        std::string error;
        started = host.start(&error);
        EXPECT_TRUE(started) << error;
    }

    static app::HostSettings settings() {
        app::HostSettings s;
        s.sceneList = std::string(BUS_SOURCE_DIR) + "/content/scenes.txt";
        return s;
    }

    engine::World& world() { return host.engine().world(); }

    // The level scene as the menus leave it: a run-wide DataStorage saying which level is played.
    void enterLevel(int level) {
        world().build([&] {
            auto* storage = world().createObject("DataStorage").addComponent<bus::DataStorage>();
            storage->current_level = level;
        });
        std::string error;
        ASSERT_TRUE(host.scenes().loadSceneNow(7, &error)) << error;
    }

    // Also finds inactive roots, which lookups by name pass over.
    const engine::SceneObject* rootNamed(const std::string& name) {
        for (const auto& root : world().roots())
            if (root->name() == name) return root.get();
        return nullptr;
    }

    // Clicks a button on screen; false when there is none at that path.
    bool press(const std::string& path) {
        engine::SceneObject* button = world().find(path);
        if (!button) return false;
        button->getComponent<engine::Button>()->click();
        return true;
    }

    void seconds(double s) { host.frames(static_cast<int>(s * 60)); }

    app::HeadlessHost host;
    bool started = false;
};

}  // namespace contenttest
