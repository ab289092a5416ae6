/*
 * Loads a complete level from JSON text and checks that the component types, fields and button
 * bindings it names turn into working objects. The types are registered first, then the storage is
 * spawned, then the text is added and one frame lets the components start. The test then reads
 * links, some given by the text and some found by the components themselves, and finally clicks
 * two buttons to follow a press through its binding into the bound method.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "level/arrow.h"
#include "level/check_points_handling.h"
#include "level/doors_animation.h"
#include "level/game_play_info.h"
#include "level/look_at.h"
#include "level/map_targets_handling.h"
#include "level/pick_functionality.h"
#include "level/register_level_types.h"
#include "level/task.h"
#include "level/traffic_handling.h"
#include "platform/engine/animation/animation_types.h"
#include "platform/engine/audio/audio_types.h"
#include "platform/engine/physics/physics_types.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/widget_types.h"
#include "platform/navigation/navigation_types.h"
#include "progress/data_storage.h"
#include "progress/game_fixture.h"

namespace bustest {
namespace {

// The level-play components as content names them, each with its fields, and buttons bound to their
// operations.
const char* kPlayScene = R"({"objects": [
  {"name": "Registry", "components": [{"type": "GamePlayInfo", "fields": {
     "game_manager": {"ref": "manager", "component": "GameManager"},
     "task_handling": {"ref": "tasks", "component": "TasksHandling"},
     "pick_handling": {"ref": "pick", "component": "PickFunctionality"},
     "map_targets": {"ref": "map", "component": "MapTargetsHandling"}}}]},
  {"name": "Levels", "children": [{"name": "First", "id": "first", "children": [
     {"name": "Finish", "id": "finish", "components": [{"type": "Task", "fields": {
        "current_task_type": "TaskComplete"}}], "children": [{"name": "Positions", "children": [{"name": "Start"}]}]},
     {"name": "Later", "id": "later", "active": false, "components": [{"type": "Task", "fields": {
        "current_task_type": "PickDropCivilians", "next_task": {"ref": "finish"}}}]}]}]},
  {"name": "Tasks", "id": "tasks", "components": [{"type": "TasksHandling"}]},
  {"name": "Passengers", "id": "pick", "components": [{"type": "PickFunctionality", "fields": {
     "pick_target": [{"ref": "door"}], "passener": [{"ref": "seat0"}, {"ref": "seat1"}]}}],
   "children": [{"name": "Door", "id": "door", "tag": "Pick", "children": [{"name": "DropGroup", "children": [
                   {"name": "Figure", "active": false, "components": [{"type": "Animator", "fields": {
                      "controller": "WalkingFigure"}}], "children": [{"name": "Trigger", "tag": "Drop", "components": [
                      {"type": "SphereCollider", "fields": {"isTrigger": true}},
                      {"type": "CivilianTrigger"}]}]}]}]},
                {"name": "Seat0", "id": "seat0", "active": false}, {"name": "Seat1", "id": "seat1", "active": false}]},
  {"name": "Doors", "id": "doors", "components": [{"type": "DoorsAnimation"}]},
  {"name": "Map", "id": "map", "components": [{"type": "MapTargetsHandling", "fields": {
     "targets": [{"ref": "first"}]}}]},
  {"name": "CheckPoints", "id": "route", "components": [{"type": "CheckPointsHandling"}], "children": [
     {"name": "CP0", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                    {"type": "CheckPointTrigger"}]}]},
  {"name": "Arrow", "components": [{"type": "Arrow"}]},
  {"name": "Pointer", "components": [{"type": "LookAt"}]},
  {"name": "Marker", "children": [{"name": "Zone", "children": [{"name": "Bay", "components": [
     {"type": "BoxCollider", "fields": {"isTrigger": true}}, {"type": "ParkingHandling"}]}]}]},
  {"name": "Car", "components": [{"type": "NavigationAgent", "fields": {"points": [[0, 0, 50], [50, 0, 50]]}}],
   "children": [{"name": "Sensor", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                                  {"type": "TrafficHandling"}]}]},
  {"name": "Canvas", "children": [
     {"name": "Driving", "id": "driving"},
     {"name": "TaskButtons", "id": "buttons", "children": [
        {"name": "OpenDoors", "active": false, "components": [
           {"type": "Button", "fields": {"onClick": [{"ref": "doors", "component": "DoorsAnimation", "method": "OpenDoors"}]}},
           {"type": "ButtonDisable", "fields": {"doorclose": {"ref": "close"}}}]},
        {"name": "CloseDoors", "id": "close", "components": [
           {"type": "Button", "fields": {"onClick": [{"ref": "doors", "component": "DoorsAnimation", "method": "CloseDoors"}]}}]}]},
     {"name": "Finish", "components": [{"type": "Button", "fields": {"onClick": [
        {"ref": "finish", "component": "Task", "method": "TaskStart"}]}}]},
     {"name": "Dialogues", "id": "dialogues", "children": [
        {"name": "Pause", "active": false}, {"name": "Revive", "active": false},
        {"name": "Failed", "active": false}, {"name": "Complete", "active": false}]}]},
  {"name": "GameManager", "id": "manager", "components": [{"type": "GameManager", "fields": {
     "dialogues": {"ref": "dialogues"}, "task_buttons": {"ref": "buttons"}, "vehicle_controls": {"ref": "driving"},
     "levels": [{"ref": "first"}]}}]}
]})";

// In the text, a ref names an object by its id, component picks a component on that object, and
// method names the operation a button calls. Refs may point forward: Registry comes first and
// refers to manager, which is declared last.
TEST_F(GameFixture, ContentNamesEveryLevelPlayComponentAndItsFields) {
    // Registration has to come before the text is added, because the text knows components by
    // their type names alone, such as Button, Animator, BoxCollider, NavigationAgent and Task.
    engine::registerWidgetTypes();
    engine::registerAudioTypes();
    engine::registerAnimationTypes();
    engine::registerPhysicsTypes();
    navigation::registerNavigationTypes();
    bus::registerLevelTypes();
    // The text holds no DataStorage, so one is spawned before the level that reads it.
    auto& storage = spawn<bus::DataStorage>("DataStorage");
    // Level 0 selects the single entry of the manager's levels list, the object First.
    storage.current_level = 0;
    std::string error;
    // Ends the test with the loader's message if the text is rejected, since the lines below
    // dereference what they find in the scene without checking.
    ASSERT_TRUE(engine->system<engine::SceneManager>().addSceneText(kPlayScene, "level", &error)) << error;
    // Links that the text does not give, such as the current task and the arrow's target, are read
    // after this frame.
    frame();

    auto* info = bus::GamePlayInfo::instance.get();
    const auto* finish = world().find("Levels/First/Finish")->getComponent<bus::Task>();
    // First holds two tasks. Later is inactive in the text and Finish is active, so Finish is the
    // current one, even though Later names it as the task that follows.
    EXPECT_EQ(info->current_task.get(), finish);
    // Reads through two links at once: the registry's map_targets ref and the targets list on the
    // component it leads to.
    EXPECT_EQ(info->map_targets->targets.size(), 1u);
    EXPECT_EQ(info->pick_handling->pick_target.size(), 1u);
    // Both seats are inactive in the text. The two flags add up as integers, so 2 means that both
    // were switched on, whatever number of passengers was drawn.
    EXPECT_EQ(world().find("Passengers/Seat0")->activeSelf() + world().find("Passengers/Seat1")->activeSelf(),
              2)
        << "eight or nine aboard on a two-seat bus fills it";
    // The text gives CheckPointsHandling no fields, so the one entry is the child CP0 that it
    // collected itself.
    EXPECT_EQ(world().find("CheckPoints")->getComponent<bus::CheckPointsHandling>()->checkpoints.size(), 1u);
    EXPECT_EQ(world().find("Arrow")->getComponent<bus::Arrow>()->Target.get(),
              world().find("CheckPoints/CP0"));
    // Arrow and LookAt have no fields in the text either, and they settle on different objects:
    // the arrow on the checkpoint CP0, this one on the parent that holds the checkpoints.
    EXPECT_EQ(world().find("Pointer")->getComponent<bus::LookAt>()->target.get(),
              world().find("CheckPoints"));
    // Sensor has no agent of its own and the text gives it no ref. The one agent in the scene sits
    // on its parent, Car.
    EXPECT_TRUE(world().find("Car/Sensor")->getComponent<bus::TrafficHandling>()->agent);

    // The click goes through the onClick entry to CloseDoors on the Doors object, and the log line
    // below shows that the method ran.
    world().find("Canvas/TaskButtons/CloseDoors")->getComponent<engine::Button>()->click();
    EXPECT_TRUE(logLines.contains("Close Doors working"));
    // The lookup passes over inactive objects, so finding nothing here means hidden, not
    // destroyed.
    EXPECT_FALSE(world().find("Canvas/TaskButtons/CloseDoors")) << "the pressed button hides itself";

    // This Finish is the button under Canvas, not the task under Levels. Its click calls TaskStart
    // on that task, whose type TaskComplete ends the level.
    world().find("Canvas/Finish")->getComponent<engine::Button>()->click();
    EXPECT_TRUE(logLines.contains("Level Complete"));
    // Complete is inactive in the text, so being able to find it proves that it was opened. It is
    // the fourth child of Dialogues, index 3, which is the complete panel's number.
    EXPECT_TRUE(world().find("Canvas/Dialogues/Complete"));
}

}  // namespace
}  // namespace bustest
