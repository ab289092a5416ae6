/*
 * Gives level tests a ready scene and direct pointers into it. The constructor writes a scene list
 * to the data folder, loads the level scene from it and creates the storage; a test then calls
 * openLevel, which stores level and mode and builds the objects around the controller. The helpers
 * read the state of the panels and the time scale, or run the clock down. Except for storage, the
 * pointers stay null until openLevel has run.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "level/game_manager.h"
#include "level/game_play_info.h"
#include "level/time_system.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/text.h"
#include "progress/data_storage.h"
#include "progress/game_fixture.h"
#include "progress/scene_contract.h"

namespace bustest {

// A level scene built in code: the registry, the controller with its control groups and eight closed
// dialogue panels, ten level roots, and the countdown. The game's eight scenes are listed (empty) so
// that scene changes can be followed, and the level scene is the running one.
class LevelFixture : public GameFixture {
  protected:
    // Sizes both the level roots and the required times, so every level index from 0 to 9 has an
    // entry in each.
    static constexpr int kLevelCount = 10;

    // The order matters: the files must exist and the list must be closed before the scene manager
    // reads it, and the list must be set before a scene can be loaded by its index.
    LevelFixture() {
        std::ofstream list(dataDir / "scenes.txt");
        for (int i = 0; i < 8; ++i) {
            const std::string file = "scene" + std::to_string(i) + ".json";
            std::ofstream(dataDir / file) << R"({"objects": []})";
            list << file << "\n";
        }
        // Closing flushes the list to disk; otherwise the scene manager could read it while lines
        // are still in the buffer. The scene files are temporaries and close at the end of their
        // own statement.
        list.close();
        std::string error;
        EXPECT_TRUE(scenes().setSceneList(dataDir / "scenes.txt", &error)) << error;
        EXPECT_TRUE(scenes().loadSceneNow(bus::scenes::kLevel, &error)) << error;
        storage = &spawn<bus::DataStorage>("DataStorage");
    }

    engine::SceneManager& scenes() { return engine->system<engine::SceneManager>(); }

    // Opens the level scene for a career level (mode 0) or free drive, each level allotted `required`
    // seconds.
    void openLevel(int level, int mode = 0, float required = 90) {
        // Level and mode are stored before anything is built, so a component that reads them as it
        // starts finds the new values.
        storage->current_level = level;
        storage->current_mode = mode;
        // The build functions append, so without clearing, a second call would leave 20 roots in
        // the list, the old ones first.
        levelRoots.clear();
        stars.clear();
        world().build([&] {
            info = object("Registry").addComponent<bus::GamePlayInfo>();
            // Controls come first, because the timer and the objects below are placed under the
            // canvas made there. The roots must be complete before the controller is given them.
            buildControls();
            buildLevelRoots();
            buildTimer(required);
            manager = object("GameManager").addComponent<bus::GameManager>();
            manager->generic_controls = genericControls;
            manager->vehicle_controls = &object("VehicleControls", canvas);
            manager->single_control_UI = &object("SingleUI", canvas);
            manager->dual_control_UI = &object("DualUI", canvas);
            manager->task_buttons = taskButtons;
            manager->dialogues = dialogues;
            manager->levels = levelRoots;
            manager->rate_link = "https://store.example/store/apps/details?id=com.example.bus";
            manager->career_objective = &object("CareerObjective", canvas);
            manager->free_drive_objective = &object("FreeDriveObjective", canvas);
            // The registry is created first but filled last, once the controller and the timer it
            // refers to exist.
            info->game_manager = manager;
            info->time_manager = timer;
        });
    }

    // A panel's number is its position among the children of the dialogues object. Valid from 0 to
    // 7, and only after openLevel.
    bool panelOpen(int index) const {
        return dialogues->child(static_cast<std::size_t>(index))->activeSelf();
    }
    std::vector<int> openPanels() const {
        std::vector<int> open;
        for (int i = 0; i < 8; ++i) {
            if (panelOpen(i)) open.push_back(i);
        }
        return open;
    }
    float timeScale() { return engine->time().timeScale(); }

    // Steps quarter-second frames until the countdown opens the revive panel.
    void runOutOfTime() {
        // The bound keeps a countdown that never ends from hanging the run: 100000 frames of 0.25
        // s are 25000 s, while the default 90 s need about 360 frames.
        for (int i = 0; i < 100000 && !panelOpen(bus::GameManager::kRevivePanel); ++i)
            frame(0.25);
        // A fatal assertion leaves only this helper; the calling test goes on unless it checks for
        // the failure itself.
        ASSERT_TRUE(panelOpen(bus::GameManager::kRevivePanel));
    }

    bus::DataStorage* storage = nullptr;
    bus::GamePlayInfo* info = nullptr;
    bus::GameManager* manager = nullptr;
    bus::TimeSystem* timer = nullptr;
    engine::Text* timerLabel = nullptr;
    engine::Text* neededLabel = nullptr;
    engine::SceneObject* canvas = nullptr;
    engine::SceneObject* genericControls = nullptr;
    engine::SceneObject* taskButtons = nullptr;
    engine::SceneObject* dialogues = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> levelRoots;
    std::vector<engine::Ref<engine::SceneObject>> stars;

  private:
    void buildControls() {
        canvas = &object("Canvas");
        genericControls = &object("GenericControls", canvas);
        object("Steering", genericControls);
        object("CareerOnly", genericControls);
        taskButtons = &object("TaskButtons", canvas);
        object("OpenDoors", taskButtons).setActive(false);
        object("CloseDoors", taskButtons).setActive(false);
        dialogues = &object("Dialogues", canvas);
        // The order of the names fixes the panel numbers: Pause is 0, Revive 1 and Objective 7. It
        // has to agree with the controller's constants such as kRevivePanel, and panels must not
        // be inserted in between.
        for (const char* name :
             {"Pause", "Revive", "Failed", "Complete", "LastLevel", "RateUs", "Help", "Objective"}) {
            object(name, dialogues).setActive(false);
        }
    }
    // Odd levels start inactive in the scene, so that both kinds of change show.
    void buildLevelRoots() {
        auto& holder = object("Levels");
        for (int i = 0; i < kLevelCount; ++i) {
            auto& root = object("Level" + std::to_string(i), &holder);
            // Roots 0, 2, 4, 6 and 8 start active. Opening level 3, for example, has to switch on
            // a root that was off.
            root.setActive(i % 2 == 0);
            levelRoots.emplace_back(root);
        }
    }
    void buildTimer(float required) {
        auto& o = object("Timer", canvas);
        timer = o.addComponent<bus::TimeSystem>();
        timerLabel = object("Clock", &o).addComponent<engine::Text>();
        neededLabel = object("Needed", &o).addComponent<engine::Text>();
        timer->timer = timerLabel;
        timer->game_over_time = neededLabel;
        // Every level gets the same time, so a test can choose any level without changing the
        // countdown.
        timer->required_time.assign(kLevelCount, required);
        for (int i = 0; i < 3; ++i) {
            auto& star = object("Star" + std::to_string(i), &o);
            star.setActive(false);
            stars.emplace_back(star);
        }
        // Assigned after the loop, since the timer gets its own list: stars added to the fixture's
        // list later would not reach it.
        timer->stars = stars;
    }
};

}  // namespace bustest
