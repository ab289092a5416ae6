/*
 * Loads a small scene from JSON text and checks that the progress components can be driven by
 * content alone. The scene loader creates the components by their registered type names and fills
 * their fields, and a button click then calls their methods by name with the arguments given in
 * the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "progress/data_storage.h"
#include "progress/game_fixture.h"
#include "progress/register_progress_types.h"
#include "progress/store_script_handler.h"

namespace bustest {
namespace {

// Content fills the components and binds its buttons by the registered names.
const char* kMenuScene = R"({"objects": [
  {"name": "Run", "id": "run", "components": [
     {"type": "DataStorage", "fields": {"current_level": 2, "driving_control": "DualControl"}},
     {"type": "StoreScriptHandler", "fields": {"rewardPerLevels": [5, 6], "costOfProduct": [0, 300]}}]},
  {"name": "Grant", "components": [{"type": "Button", "fields": {"onClick": [
     {"ref": "run", "component": "StoreScriptHandler", "method": "firstTimeComing", "arg": 1000},
     {"ref": "run", "component": "DataStorage", "method": "MusicVolume", "arg": 0.25}]}}]}
]})";

TEST_F(GameFixture, ContentFillsProgressComponentsAndBindsTheirOperations) {
    // The types have to be in the registry before the scene text is read, because the loader finds
    // them by name.
    engine::TypeRegistry::instance().add<engine::Button>();
    bus::registerProgressTypes();
    std::string error;
    ASSERT_TRUE(engine->system<engine::SceneManager>().addSceneText(kMenuScene, "menu", &error)) << error;
    ASSERT_TRUE(bus::DataStorage::instance);
    EXPECT_EQ(bus::DataStorage::instance->current_level, 2);
    EXPECT_EQ(bus::DataStorage::instance->driving_control, bus::DrivingControl::DualControl);
    ASSERT_TRUE(bus::StoreScriptHandler::storeScript);
    EXPECT_EQ(bus::StoreScriptHandler::storeScript->returnCostOfProduct(1), 300);

    // One click runs both bindings: firstTimeComing stores 1000 as the wallet, and MusicVolume,
    // called with an argument, stores 0.25.
    world().find("Grant")->getComponent<engine::Button>()->click();
    EXPECT_EQ(prefs().getInt("TotalCoinsEarned"), 1000);
    EXPECT_FLOAT_EQ(prefs().getFloat("Music"), 0.25f);
}

}  // namespace
}  // namespace bustest
