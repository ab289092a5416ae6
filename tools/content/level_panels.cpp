/*
 * Builds the node tree of the screen shown during a level: general buttons, two driving schemes,
 * door buttons, messages and dialogs. levelCanvas() joins what the helper functions return. The
 * parts are tied together by strings, not pointers: a refTo() or callOn() names an id that some
 * node of the scene must carry, and the compiler cannot check the match. Button and slider events
 * are lists of calls to components, such as GameManager on "game". Many parts start inactive, so
 * the tree holds far more than the player sees at first.
 */
#include "level_panels.h"

#include <string>

#include "bus_models.h"
#include "buses.h"
#include "parts.h"
#include "screen_kit.h"

namespace content {

namespace {

// A level dialog's height: it ends below the top row of the HUD (the timer's box reaches down to 325).
constexpr double kDialogHeight = 620;

// Fixes the receiver to GameManager on "game", so a caller gives only name, sprite and place. Home
// and Restart are built under the same names in four dialogs; renaming one would set it apart from
// the others.
Node command(const std::string& name, const std::string& sprite, Vec at, double width = 260,
             double height = 90) {
    return commandButton(name, "game", "GameManager", sprite, at, width, height);
}

// Makes one call for each bus model, addressed to that bus's ".front" object, so a button need not
// know which bus is in use. With three models the result holds three calls; with none it is an
// empty array, not null.
Json onEveryBus(const std::string& method) {
    Json calls = Json::array();
    for (int i = 0; i < static_cast<int>(busModels().size()); ++i)
        calls.push_back(callOn(busId(i) + ".front", "BusLights", method));
    return calls;
}

// The sprites go in pairs, lit then plain, in the order of blinking_buttons: button 1, the left
// indicator, owns entries 2 and 3. Reordering one list means reordering the other. Headlights is
// not in the blinking list and therefore needs no id.
Node lightButtons() {
    return Node("LightButtons")
        .id("ui.blink")
        .at({740, 120, 0})
        .add("BlinkingEffect",
             {{"blinking_buttons", Json::array({refTo("ui.hazard", "Button"), refTo("ui.left", "Button"),
                                                refTo("ui.right", "Button")})},
              {"buttons_sprite", Json::array({"hazard_lit", "hazard", "indicator_left_lit", "indicator_left",
                                              "indicator_right_lit", "indicator_right"})}})
        .children(
            {button("Alert", "hazard", {0, 0, 0}, onEveryBus("Alert"), 100, 100).id("ui.hazard"),
             button("LeftIndicator", "indicator_left", {-110, 0, 0}, onEveryBus("LeftIndicator"), 100, 100)
                 .id("ui.left"),
             button("Rightndicator", "indicator_right", {110, 0, 0}, onEveryBus("Rightndicator"), 100, 100)
                 .id("ui.right"),
             button("Headlights", "headlights", {0, 110, 0}, onEveryBus("Headlights"), 100, 100)});
}

// Child 1 is the timer, which free drive has no use for.
Node genericControls() {
    // Children count from 0, so Pause must stay first and Timer second; a node put in front of
    // them would shift the timer's index. The horn hangs 130 below the camera button, which leaves
    // a gap of 20 between two pictures 110 high.
    return Node("GenericControls")
        .id("ui.generic")
        .children({command("Pause", "pause", {-860, kTopRowY, 0}, 110, 110),
                   picture("Timer", "timer_badge", 260, 90, {0, kTopRowY, 0})
                       .child(label("Time", "00:00", 56).id("ui.timer")),
                   button("ChangeView", "camera", {860, kTopRowY, 0},
                          Json::array({callOn("cam", "CameraControl", "ChangeView")}), 110, 110),
                   button("Horn", "horn", {860, kTopRowY - 130, 0},
                          Json::array({callOn("game", "SoundManager", "Horn")}), 110, 110),
                   command("Help", "help", {-720, kTopRowY, 0}, 110, 110), lightButtons()});
}

// A button whose picture is the image beside it, so that the scheme's sprite changes show.
Node picturedButton(const std::string& name, const std::string& sprite, Vec at, Json onClick, double width,
                    double height) {
    // Image and Button sit on the same node with the same size, so the area that takes the press
    // matches the picture. An id set on the result lets a scheme reach that Image, as ui.handbrake
    // and ui.race do.
    return Node(name)
        .at(at)
        .add("Image", {{"sprite", sprite}, {"width", num(width)}, {"height", num(height)}})
        .add("Button", {{"width", num(width)}, {"height", num(height)}, {"onClick", std::move(onClick)}});
}

// The wheel is a sibling of the pedals, not their parent: turning it must not turn or move them. It has
// no picture of its own, so the screen draws it with its spokes and top mark, and a turn shows.
Node wheel(const std::string& id) {
    // The id is a parameter because both schemes have a wheel in the same canvas and each must
    // refer to its own. No position is set: the single scheme leaves the wheel at its panel's
    // origin, the dual one moves it.
    return Node("Wheel").id(id).add("SteeringWheel",
                                    {{"maximumAngle", 450}, {"width", 380}, {"height", 380}});
}

// Both pedals feed the same VelocityInput: Accelerator carries 1 and 0, Reverse carries -1 and 0,
// so 0 means that neither drives the bus.
Node singleControls() {
    auto velocity = [](int value) {
        return Json::array({callOn("ui.single", "SingleControl", "VelocityInput", value)});
    };
    // Child positions are relative to the panel at (-650, -300). Accelerator at 1450 thus lands at
    // x = 800 and Reverse at (600, -340), the same spots as Race and Brake in the dual panel.
    // Moving this panel moves the pedals along with the wheel.
    return Node("SingleControlUI")
        .id("ui.single")
        .inactive()
        .at({-650, -300, 0})
        .add("SingleControl", {{"control_type", "Device_Control"},
                               {"handbrake_sprites", Json::array({"handbrake_off", "handbrake_on"})},
                               {"handbrake", refTo("ui.handbrake", "Image")},
                               {"steer_wheel", refTo("ui.singleWheel", "SteeringWheel")}})
        .children(
            {wheel("ui.singleWheel"),
             pedal("Accelerator", "pedal_accelerator", {1450, 0, 0}, velocity(1), velocity(0), 160, 260),
             pedal("Reverse", "pedal_reverse", {1250, -40, 0}, velocity(-1), velocity(0), 140, 180),
             picturedButton("Handbrake", "handbrake_off", {1050, -40, 0},
                            Json::array({callOn("ui.single", "SingleControl", "HandBrake")}), 140, 180)
                 .id("ui.handbrake")});
}

// The scheme's component sits beside its panel, not on it: a stop hides the panel, and the scheme must
// keep writing its brake hold into the bus all the while.
Node dualScheme() {
    // The five gear sprites stand for slider positions 0 to 4, so position 0 is gear_r and
    // position 1 is gear_1. Another gear needs a new entry in both gear lists and a higher
    // maxValue on the slider. The four references point to nodes that dualControls() builds.
    return Node("DualScheme")
        .id("ui.dualScheme")
        .add("DualControl",
             {{"control_type", "Device_Control"},
              {"gear_slider", refTo("ui.gear", "Slider")},
              {"gear_image", refTo("ui.gearImage", "Image")},
              {"gear_sprites", Json::array({"gear_r", "gear_1", "gear_2", "gear_3", "gear_4"})},
              {"gear_shift_values", Json::array({5, 8, 14, 22, 60})},
              {"race_image", refTo("ui.race", "Image")},
              {"race_sprites", Json::array({"race_off", "race_on"})},
              {"steer_wheel", refTo("ui.dualWheel", "SteeringWheel")}},
             false);
}

// The events here go to ui.dualScheme, since this panel carries no scheme component of its own.
// VelocityInput is bound to a click and passes no value, unlike in the single scheme, where each
// pedal sends a number.
Node dualControls() {
    auto dual = [](const std::string& method) {
        return Json::array({callOn("ui.dualScheme", "DualControl", method)});
    };
    auto brake = [](int value) {
        return Json::array({callOn("ui.dualScheme", "DualControl", "Brake", value)});
    };
    // Beside the brake, not under it, and showing first gear, where the gearbox starts.
    Node gearSlider = Node("GearSlider")
                          .id("ui.gear")
                          .at({100, -300, 0})
                          .add("Slider", {{"minValue", 0},
                                          {"maxValue", 4},
                                          {"value", 1},
                                          {"width", 500},
                                          {"height", 50},
                                          {"onValueChanged", dual("GearUpdate")}});
    // The first pictures must agree with the starting state: gear_1 with the slider's value of 1,
    // and race_off with the first entry of race_sprites.
    return Node("DualControlUI")
        .id("ui.dual")
        .inactive()
        .children({wheel("ui.dualWheel").at({-650, -300, 0}),
                   picturedButton("Race", "race_off", {800, -300, 0}, dual("VelocityInput"), 160, 260)
                       .id("ui.race"),
                   pedal("Brake", "pedal_brake", {600, -340, 0}, brake(1), brake(0), 160, 180), gearSlider,
                   picture("GearImage", "gear_1", 90, 90, {100, -200, 0}).id("ui.gearImage")});
}

// The two buttons share one place and size, so they are meant to be shown one at a time, and both
// start hidden. The open button refers to the close button through ButtonDisable; nothing here
// refers back, so only the close button has an id.
Node doorButtons() {
    return Node("TaskButtons")
        .id("ui.tasks")
        .children({button("OpenDoors", "doors_open", {0, -350, 0},
                          Json::array({callOn("game", "DoorsAnimation", "OpenDoors")}), 360, 110)
                       .inactive()
                       .add("ButtonDisable", {{"doorclose", refTo("ui.closeDoors")}}),
                   button("CloseDoors", "doors_close", {0, -350, 0},
                          Json::array({callOn("game", "DoorsAnimation", "CloseDoors")}), 360, 110)
                       .id("ui.closeDoors")
                       .inactive()});
}

// The rows lie 40 above and below the group's centre at -120, that is at -80 and -160 in the Pause
// dialog, between Resume at 120 and the bottom buttons at -250.
Node volumeSliders() {
    return Node("Volume")
        .at({0, -120, 0})
        .children(
            {label("Music", "Music", 40, {-320, 40, 0}),
             slider("MusicSlider", {120, 40, 0}, Json::array({callOn("game", "SoundManager", "MusicVolume")}))
                 .id("ui.music"),
             label("Sound", "Sound", 40, {-320, -40, 0}),
             slider("SoundSlider", {120, -40, 0},
                    Json::array({callOn("game", "SoundManager", "Soundvolume")}))
                 .id("ui.sound")});
}

// Ids count from 0 and names from 1, so "Medal 1" is ui.medal0. The x positions come out as -150,
// 0 and 150. The factor is written 150.0 because an int variable may not narrow to double inside
// braces. All three start hidden, so an unearned medal needs no call to hide it.
Node medals() {
    Node row = Node("Medals").at({0, 120, 0});
    for (int m = 0; m < 3; ++m)
        row.child(picture("Medal " + std::to_string(m + 1), "medal", 120, 120, {(m - 1) * 150.0, 0, 0})
                      .id("ui.medal" + std::to_string(m))
                      .inactive());
    return row;
}

// A desktop player has no other way to learn the keys and the pad's buttons.
Node helpText() {
    // The adjacent literals join into one string, and a line breaks only at a written \n or where
    // the text wraps. The keys are listed by hand, so a changed binding must be changed here too.
    const std::string text =
        "Follow the arrow through the gates and park in the yellow bay.\n"
        "Keys: W or Up accelerate, S or Down brake and reverse, A D or Left Right steer, Space handbrake, "
        "C camera, H horn, P or Esc pause.\n"
        "Pad: left stick steers, right trigger accelerates, left trigger brakes, A handbrake, Y camera, "
        "B horn, Start pause.\n"
        "Menus: arrows or d-pad move, Enter or A press, Esc or B back.";
    // The box spans y from -190 to 210, which ends it just above the dialog's ok button, whose top
    // edge is at -205.
    return Node("Text")
        .at({0, 10, 0})
        .add("Text",
             {{"text", text}, {"fontSize", 34}, {"alignment", "Center"}, {"width", 1000}, {"height", 400}});
}

Node dialogues() {
    // Below the row of the timer and the round buttons, so that a dialog leaves them whole.
    auto dialog = [](const std::string& name, const std::string& title) {
        // Centred on y = 0, a height of 620 reaches up to 310, which clears the timer's lower edge
        // at 325. The title ends at 285, inside the panel.
        return panel(name, 1100, kDialogHeight).child(label("Title", title, 64, {0, 240, 0}, 1000, 90));
    };
    // Pause and Failed ask for the rect banner and so stand at kBesideRectX, while Help asks for
    // the plain banner and stays centred. Objective is the one panel marked active here. It uses
    // panel() directly because it holds two titles in the same place, of which the free-drive one
    // starts hidden. The 120 seconds in Revive are plain text and must agree with what WatchVideo
    // grants.
    return Node("Dialogues")
        .id("ui.dialogues")
        .children(
            {dialog("Pause", "Paused")
                 .at({kBesideRectX, 0, 0})
                 .add("AdShower", {{"ShowBanner", true}, {"ShowRectBanner", true}})
                 .children({command("Resume", "resume", {0, 120, 0}), volumeSliders(),
                            command("Home", "home", {-200, -250, 0}),
                            command("Restart", "restart", {200, -250, 0})}),
             dialog("Revive", "Time is up!")
                 .children({label("Offer", "Watch a video for 120 more seconds", 44, {0, 80, 0}, 1000, 80),
                            command("WatchVideo", "watch_video", {-200, -200, 0}),
                            command("CancelVideo", "cancel", {200, -200, 0})}),
             dialog("Failed", "Level failed")
                 .at({kBesideRectX, 0, 0})
                 .add("AdShower", {{"ShowRectBanner", true}, {"ShowIntestitial", true}})
                 .children({command("Ok", "ok", {0, 0, 0}), command("Home", "home", {-200, -200, 0}),
                            command("Restart", "restart", {200, -200, 0})}),
             dialog("Complete", "Level complete")
                 .at({kBesideRectX, 0, 0})
                 .children({medals(), label("TimeNeeded", "00:00", 56, {0, -20, 0}).id("ui.timeNeeded"),
                            command("Home", "home", {-300, -230, 0}),
                            command("Restart", "restart", {0, -230, 0}),
                            command("Next", "next", {300, -230, 0})}),
             dialog("LastLevel", "Every route driven!")
                 .at({kBesideRectX, 0, 0})
                 .children({command("Home", "home", {-200, -200, 0}),
                            command("Restart", "restart", {200, -200, 0})}),
             dialog("RateUs", "Enjoying the ride?")
                 .at({kBesideRectX, 0, 0})
                 .children({command("Rate", "rate", {-200, -200, 0}),
                            command("Dismiss", "cancel", {200, -200, 0})}),
             dialog("Help", "How to drive")
                 .add("AdShower", {{"ShowBanner", true}})
                 .children({helpText(), command("HelpCancel", "ok", {0, -250, 0})}),
             panel("Objective", 1100, kDialogHeight)
                 .active()
                 .children({label("Title", "Pick up the passengers at every stop", 48, {0, 100, 0}, 1000, 90)
                                .id("ui.careerObjective"),
                            label("FreeDriveTitle", "Drive anywhere in town: no stops, no clock", 44,
                                  {0, 100, 0}, 1000, 90)
                                .id("ui.freeObjective")
                                .inactive(),
                            command("ObjectiveOk", "ok", {0, -200, 0})})});
}

}  // namespace

// dualScheme() is added beside ui.vehicle, not inside it, so that hiding the controls does not
// stop the scheme. TaskMessage follows the same idea: TextAnim sits on a node that stays active,
// and only its child picture starts hidden.
Node levelCanvas() {
    return canvas("Canvas").children(
        {genericControls(),
         Node("VehicleControls").id("ui.vehicle").children({singleControls(), dualControls()}), dualScheme(),
         doorButtons(),
         Node("TaskMessage")
             .add("TextAnim",
                  {{"image", refTo("ui.taskText", "Image")},
                   {"sprites", Json::array({"msg_pick_up_extinguisher", "msg_grab_axe", "msg_extinguish_fire",
                                            "msg_break_glass", "msg_climb_ladder", "msg_drive_back_station",
                                            "msg_drive_hospital", "msg_emergency", "msg_next_place"})}})
             .id("ui.message")
             .child(picture("Picture", "msg_next_place", 900, 160, {0, 250, 0}).id("ui.taskText").inactive()),
         // Under the timer, not over it.
         label("FreeCamText", "Drag to look around", 44, {0, 275, 0}).id("ui.freeCam").inactive(),
         button("Skip", "skip", {820, -460, 0}, Json::array({callOn("cam", "CamAnimator", "Skip")}), 200, 80)
             .id("ui.skip")
             .inactive(),
         dialogues()});
}

}  // namespace content
