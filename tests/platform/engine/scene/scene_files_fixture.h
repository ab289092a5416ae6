#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/scene/scene_manager.h"

namespace enginetest {

// An engine with a folder of its own for scene files, and the scene list written from texts.
class SceneFiles : public EngineFixture {
  protected:
    SceneFiles() {
        scenes().setWaitForParsing(true);
        folder = std::filesystem::temp_directory_path() /
                 ("scenes-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~SceneFiles() override { std::filesystem::remove_all(folder); }

    engine::SceneManager& scenes() { return engine.system<engine::SceneManager>(); }
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // A scene list of the given scene texts, written to the test's folder.
    void sceneList(const std::vector<std::string>& texts) {
        std::string list;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            write("scene" + std::to_string(i) + ".json", texts[i]);
            list += "scene" + std::to_string(i) + ".json\n";
        }
        write("scenes.txt", list);
        std::string error;
        ASSERT_TRUE(scenes().setSceneList(folder / "scenes.txt", &error)) << error;
    }

    std::filesystem::path folder;
};

}  // namespace enginetest
