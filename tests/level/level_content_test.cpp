/*
 * Loads a small level from JSON text and checks that it works without any wiring in code. The
 * types are registered first, then the stored level is chosen, the scene is added and one frame is
 * run. A click on the pause button then has to travel through the binding in the content to the
 * level controller.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/game_manager.h"
#include "level/register_level_types.h"
#include "level/time_system.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/text.h"
#include "progress/data_storage.h"
#include "progress/game_fixture.h"

namespace bustest {
namespace {

// A level as content gives it: components filled by their field names, a pause button bound to the
// command operation.
const char* kLevelScene = R"({"objects": [
  {"name": "Registry", "components": [{"type": "GamePlayInfo", "fields": {
     "game_manager": {"ref": "manager", "component": "GameManager"},
     "time_manager": {"ref": "clock", "component": "TimeSystem"}}}]},
  {"name": "Levels", "children": [{"name": "First", "id": "first", "active": false},
                                  {"name": "Second", "id": "second"}]},
  {"name": "Canvas", "children": [
     {"name": "Clock", "id": "clock", "components": [
        {"type": "Text"},
        {"type": "TimeSystem", "fields": {"timer": {"ref": "clock", "component": "Text"}, "required_time": [45, 60],
                                          "stars": [{"ref": "s0"}, {"ref": "s1"}, {"ref": "s2"}]}}],
      "children": [{"name": "S0", "id": "s0", "active": false}, {"name": "S1", "id": "s1", "active": false},
                   {"name": "S2", "id": "s2", "active": false}]},
     {"name": "Dialogues", "id": "dialogues", "children": [
        {"name": "Pause", "active": false}, {"name": "Revive", "active": false}]},
     {"name": "PauseButton", "components": [{"type": "Button", "fields": {"onClick": [
        {"ref": "manager", "component": "GameManager", "method": "ControlsHandling", "arg": "Pause"}]}}]}]},
  {"name": "GameManager", "id": "manager", "components": [{"type": "GameManager", "fields": {
     "dialogues": {"ref": "dialogues"}, "levels": [{"ref": "first"}, {"ref": "second"}],
     "rate_link": "https://store.example/store/apps/details?id=com.example.bus"}}]}
]})";

TEST_F(GameFixture, ContentBuildsALevelThatItsButtonsDrive) {
    // The JSON names its component types by string, so they have to be in the registry before the
    // text is read.
    engine::TypeRegistry::instance().add<engine::Button>();
    engine::TypeRegistry::instance().add<engine::Text>();
    bus::registerLevelTypes();
    auto& storage = spawn<bus::DataStorage>("DataStorage");
    // Set before the scene is added, because the choice of level is checked below before any frame
    // has run.
    storage.current_level = 0;
    std::string error;
    ASSERT_TRUE(engine->system<engine::SceneManager>().addSceneText(kLevelScene, "level", &error)) << error;
    const engine::SceneObject* levels = world().find("Levels");
    // The content has First inactive and Second without such a flag, so both must have been
    // switched for level 0.
    EXPECT_TRUE(levels->findChild("First")->activeSelf());
    EXPECT_FALSE(levels->findChild("Second")->activeSelf());
    frame();
    // Level 0 takes the first entry of required_time, 45. One frame takes off a fraction of a
    // second, and what is left, 44 and a bit, shows as 44. Level 1's entry of 60 would show a
    // different clock.
    EXPECT_EQ(world().find("Clock")->getComponent<engine::Text>()->text, "00:44");

    // The button knows only the reference, method name and argument from its onClick field. The
    // effects are checked in three places: game time stops, the Pause panel opens and the
    // countdown's check flag goes off.
    world().find("PauseButton")->getComponent<engine::Button>()->click();
    EXPECT_EQ(engine->time().timeScale(), 0);
    EXPECT_TRUE(world().find("Canvas")->findChild("Dialogues/Pause")->activeSelf());
    EXPECT_FALSE(world().find("Clock")->getComponent<bus::TimeSystem>()->check);
}

}  // namespace
}  // namespace bustest
