/*
 * Builds the list of root nodes for the driving level. levelScene() takes the town, traffic, buses
 * and career levels from their own modules and adds the camera, sound, spawn points and the
 * central "game" node made here. Nodes find one another by id strings passed to refTo, so an id
 * and the references to it have to change together. Several lists are positional, one entry per
 * bus, level or stop, and depend on being counted in the same order.
 */
#include "level_scene.h"

#include <string>

#include "bus_models.h"
#include "buses.h"
#include "level_panels.h"
#include "levels.h"
#include "links.h"
#include "parts.h"
#include "screen_kit.h"
#include "town.h"
#include "town_plan.h"
#include "traffic.h"

namespace content {

namespace {

// Both the bus roots and the lists indexed by bus run to this count, so a model added to
// busModels() lengthens them together.
int busCount() {
    return static_cast<int>(busModels().size());
}

// Calls `one` with 0 up to levelCount() - 1 and keeps the results in that order, so entry n
// belongs to level n.
Json eachLevel(Json (*one)(int)) {
    Json list = Json::array();
    for (int level = 0; level < levelCount(); ++level)
        list.push_back(one(level));
    return list;
}

// The view list holds one height and distance per bus, in the order of busModels(). The frames
// that flyThrough makes name "FollowCamera" and "CameraControl" as the components to switch off at
// the start and on again at the end, so both must sit on this node under those names.
Node camera() {
    Json views = Json::array();
    for (const BusModel& bus : busModels())
        views.push_back({{"height", num(bus.followHeight)}, {"distance", num(bus.followDistance)}});
    // The guide arrow is a child of the camera, so its offset is in the camera's own axes: 1.2
    // down and 4 ahead, whichever way the view turns.
    return screenCamera({0, 20, -30}, {25, 0, 0})
        .id("cam")
        // The chase view aims over the bus at the road ahead of it.
        .add("FollowCamera", {{"mode", "SmoothFollow"},
                              {"height", 5},
                              {"distance", 14},
                              {"damping", 3},
                              {"lookHeight", 2.5},
                              {"lookAhead", 10}})
        .add("CameraControl", {{"camera_view_info", views},
                               {"free_cam_text", refTo("ui.freeCam")},
                               {"camera_view", refTo("cam", "FollowCamera")}})
        .add("CamAnimator", {{"animations", eachLevel(flyThrough)},
                             {"framesPerSecond", num(0.02)},
                             {"skip_btn", refTo("ui.skip")}})
        .child(Node("GuideArrow")
                   .at({0, -1.2, 4})
                   .add("Arrow")
                   .child(shape("Pointer", "guide_arrow", {1.4, 1.4, 1.4}, {0.2, 0.9, 0.3})));
}

// References idOf(0) up to idOf(count - 1) in index order, with the suffix joined to each id. With
// levelId and a count of 3 the list is level0, level1, level2.
Json objectRefs(std::string (*idOf)(int), int count, const std::string& suffix = "") {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(refTo(idOf(i) + suffix));
    return list;
}

// Entry n is the time in seconds for level n. It must stay in step with the GameManager's "levels"
// list, which is counted the same way.
Json levelTimes() {
    Json times = Json::array();
    for (int level = 0; level < levelCount(); ++level)
        times.push_back(num(allottedTime(level)));
    return times;
}

// The bus proper of every bus, whose speed the engine's note follows.
Json vehicleControllers() {
    Json list = Json::array();
    for (int i = 0; i < busCount(); ++i)
        list.push_back(refTo(busId(i) + ".front", "VehicleController"));
    return list;
}

// One flag sets both looping and playing on awake: music and engine have it, the effects source
// does not. The engine's node starts inactive, and it is the same node that SoundManager receives
// as vehicle_audio.
Node sound() {
    auto source = [](const std::string& name, const std::string& id, const std::string& clip, bool loop) {
        return Node(name).id(id).add(
            "AudioSource", {{"clip", clip}, {"volume", num(0.5)}, {"loop", loop}, {"playOnAwake", loop}});
    };
    return Node("Audio").children({source("Music", "sound.music", "music_level", true),
                                   source("Effects", "sound.effects", "click", false),
                                   source("Engine", "sound.engine", "engine", true)
                                       .add("EngineSound", {{"vehicles", vehicleControllers()}})
                                       .inactive()});
}

// Follows the order of stopSites(), the index of a stop being what mapMarkerId turns into an id.
Json mapMarkers() {
    Json markers = Json::array();
    for (int stop = 0; stop < static_cast<int>(stopSites().size()); ++stop)
        markers.push_back(refTo(mapMarkerId(stop)));
    return markers;
}

// Every level component registered where the others find it.
Json registryFields() {
    // Each row gives a field name, the id of the node holding the component, and the component's
    // type. Rows that name "game" depend on systems() adding that component, so one removed or
    // renamed there has to change here too.
    return componentFields({{"game_manager", "game", "GameManager"},
                            {"sound_manager", "game", "SoundManager"},
                            {"vehicle_control", "game", "VehicleControl"},
                            {"single_controls", "ui.single", "SingleControl"},
                            {"dual_controls", "ui.dualScheme", "DualControl"},
                            {"task_handling", "game", "TasksHandling"},
                            {"pick_handling", "game", "PickFunctionality"},
                            {"time_manager", "game", "TimeSystem"},
                            {"camera_control", "cam", "CameraControl"},
                            {"map_targets", "game", "MapTargetsHandling"},
                            {"task_text", "ui.message", "TextAnim"}});
}

// Puts the level's managers on one node with id "game". Their lists share indices across the
// scene: "levels" and "required_time" go by level, while "players" goes by bus like the camera's
// view list.
Node systems() {
    // Seat ids belong to the rig and not to a bus, so this list does not depend on how many buses
    // there are.
    Json seats = Json::array();
    for (int s = 0; s < seatCount(); ++s)
        seats.push_back(refTo("rig.seat" + std::to_string(s)));
    // The count and order of these four doors are tied to dropPoints in levels.cpp, which lays out
    // two points for each door target, front doors first.
    Json doors = Json::array();
    for (int d = 0; d < 4; ++d)
        doors.push_back(refTo("rig.door" + std::to_string(d)));
    Json stars = Json::array({refTo("ui.medal0"), refTo("ui.medal1"), refTo("ui.medal2")});
    return Node("GameSystems")
        .id("game")
        .add("GamePlayInfo", registryFields())
        .add("GameManager", {{"generic_controls", refTo("ui.generic")},
                             {"vehicle_controls", refTo("ui.vehicle")},
                             {"single_control_UI", refTo("ui.single")},
                             {"dual_control_UI", refTo("ui.dual")},
                             {"task_buttons", refTo("ui.tasks")},
                             {"dialogues", refTo("ui.dialogues")},
                             {"levels", objectRefs(levelId, levelCount())},
                             {"rate_link", std::string(kStoreSite) + "/store/apps/details?id=" + kPackageId},
                             {"career_objective", refTo("ui.careerObjective")},
                             {"free_drive_objective", refTo("ui.freeObjective")}})
        .add("TasksHandling")
        .add("PickFunctionality", {{"pick_target", doors}, {"passener", seats}})
        .add("DoorsAnimation")
        .add("TimeSystem", {{"timer", refTo("ui.timer", "Text")},
                            {"game_over_time", refTo("ui.timeNeeded", "Text")},
                            {"required_time", levelTimes()},
                            {"stars", stars}})
        .add("VehicleControl", {{"players", objectRefs(busId, busCount())},
                                {"free_mode_position", Json::array({refTo("spawn0"), refTo("spawn1")})}})
        .add("MapTargetsHandling", {{"targets", mapMarkers()}})
        .add("SoundManager",
             {{"audio_source",
               Json::array({refTo("sound.music", "AudioSource"), refTo("sound.effects", "AudioSource"),
                            refTo("sound.engine", "AudioSource")})},
              {"clips", Json::array({"click", "level_fail", "level_complete", "pressure_brake", "door",
                                     "horn", "checkpoint", "indicator"})},
              {"vehicle_audio", refTo("sound.engine")},
              {"music_slider", refTo("ui.music", "Slider")},
              {"sound_slider", refTo("ui.sound", "Slider")}})
        .child(sound());
}

// Each spawn lies one lane offset to the right of its junction's centre and 15 metres up the
// northbound road. The nodes have no turn, so they face along +z. VehicleControl refers to both by
// id.
Node freeDriveSpawns() {
    return Node("FreeDriveSpawns")
        .children({Node("Spawn 0").id("spawn0").at(junction(2, 2) + Vec{kLaneOffset, 0, 15}),
                   Node("Spawn 1").id("spawn1").at(junction(4, 3) + Vec{kLaneOffset, 0, 15})});
}

// The fog colour is close to the sky's horizon colour, so distant things fade into the sky;
// changing one without the other makes them stand out against it.
Node renderSettings() {
    return Node("RenderSettings")
        .add("RenderSettings", {{"ambient", color({0.5, 0.54, 0.6})},
                                {"fogColor", color({0.78, 0.84, 0.91})},
                                {"fogStart", 90},
                                {"fogEnd", 480},
                                {"skyTop", color({0.35, 0.55, 0.9})},
                                {"skyHorizon", color({0.8, 0.87, 0.95})}});
}

}  // namespace

std::vector<Node> levelScene() {
    std::vector<Node> scene = {sun(), renderSettings(), camera()};
    for (Node& part : town())
        scene.push_back(std::move(part));
    scene.push_back(traffic());
    // Buses and levels are added over the same index ranges as the reference lists in systems(),
    // so each id listed there has its root in the scene.
    for (int i = 0; i < busCount(); ++i)
        scene.push_back(busRoot(i));
    scene.push_back(busRig());
    for (int level = 0; level < levelCount(); ++level)
        scene.push_back(levelRoot(level));
    scene.push_back(freeDriveSpawns());
    scene.push_back(systems());
    scene.push_back(levelCanvas());
    return scene;
}

}  // namespace content
