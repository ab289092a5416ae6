/*
 * Answers the page's questions about the running game as text. check() runs script lines, widget()
 * and wheel() tell where a control lies on the canvas, drive() reports what the autopilot wants
 * next to what the controls do now, and state() gives the engine's counters. widget() turns to
 * wheel() when an object has no widget face. The script context and the autopilot are members, so
 * they last from one call to the next. Something not found is told in the answer itself, as an
 * error text or a null pedal.
 */
#include "web/web_probe.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>

#include "app/autoplay/finger.h"
#include "app/autoplay/single_pedals.h"
#include "app/script/scene_lookup.h"
#include "app/script/script_command_set.h"
#include "desktop/ui/canvas_view.h"
#include "level/game_play_info.h"
#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/ui/widget.h"
#include "platform/engine/ui/widget_visibility.h"
#include "vehicle/single_control.h"
#include "web/web_game.h"

namespace web {

namespace {

// Makes a JSON string: quotes and backslashes are escaped, control characters are dropped, so a
// line break in a path vanishes.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Without the cast, bytes of UTF-8 text above 0x7F would be negative where char is signed,
        // and would be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

}  // namespace

// Members are initialised in the order of their declaration, so commands_ has to be declared ahead
// of runner_, and engine_ and out_ ahead of context_.
WebProbe::WebProbe(WebGame& game)
    : game_(game),
      engine_(game.engine()),
      commands_(app::allScriptCommands()),
      runner_(commands_),
      context_(engine_, out_) {}

// An empty answer means the lines passed; any other text is the reason they did not. A parse error
// is returned before a single line runs.
std::string WebProbe::check(const std::string& lines) {
    auto loaded = runner_.parse(lines, "page");
    if (!loaded.ok()) return loaded.error;
    std::ostringstream err;
    if (runner_.run(loaded.script, context_, err) == app::kExitPassed) return "";
    std::string failure = err.str();
    while (!failure.empty() && failure.back() == '\n')
        failure.pop_back();
    // A run can fail without writing a message, and an empty string would then read as a pass.
    return failure.empty() ? "failed" : failure;
}

std::string WebProbe::widget(const std::string& path) {
    auto found = app::SceneLookup(engine_.world()).object(path);
    if (!found) return "{\"error\":" + quoted("no object at " + path) + "}";
    const auto* widget = engine::WidgetVisibility::faceOf(*found.value);
    if (!widget) return wheel(*found.value, path);
    double width = 0, height = 0;
    // Measures the canvas in CSS pixels, the unit of the page's own pointer positions, not in
    // pixels of its drawing buffer. The view takes whole numbers, so a width of 800.6 counts as
    // 800.
    emscripten_get_element_css_size("#canvas", &width, &height);
    desktop::CanvasView view(static_cast<int>(width), static_cast<int>(height), 1, 1);
    // Whether the player sees it: not off the window, not covered. The test closes full-screen ads itself.
    const auto canvas =
        engine::WidgetVisibility::canvasFor(static_cast<int>(width), static_cast<int>(height));
    const auto verdict = engine::WidgetVisibility::of(engine_.world(), *widget, canvas, {});
    const auto rect = widget->rect();
    const auto topLeft = view.toWindow(rect.left, rect.top);
    const auto bottomRight = view.toWindow(rect.right, rect.bottom);
    char json[256];
    // Only numbers and flags go into the fixed buffer. The reason has no set length, so it is
    // appended as a string, where it cannot be cut off.
    std::snprintf(json, sizeof json,
                  "{\"x\":%.2f,\"y\":%.2f,\"width\":%.2f,\"height\":%.2f,\"takesInput\":%s,\"visible\":%s,",
                  topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                  widget->takesInput() ? "true" : "false", verdict.visible() ? "true" : "false");
    return json + std::string("\"why\":") + quoted(verdict.visible() ? "" : verdict.describe(canvas)) + "}";
}

// The on-screen wheel is a control of its own, not a widget: its rectangle, and it shows while active.
std::string WebProbe::wheel(const engine::SceneObject& object, const std::string& path) {
    const auto* wheel = object.getComponent<controls::SteeringWheel>();
    if (!wheel) return "{\"error\":" + quoted("no widget or wheel at " + path) + "}";
    double width = 0, height = 0;
    emscripten_get_element_css_size("#canvas", &width, &height);
    desktop::CanvasView view(static_cast<int>(width), static_cast<int>(height), 1, 1);
    const auto centre = object.position();
    // The position is the wheel's centre and y grows upwards here: at y 150 with a height of 200
    // the top is 250 and the bottom 50.
    const auto topLeft = view.toWindow(centre.x - wheel->width / 2, centre.y + wheel->height / 2);
    const auto bottomRight = view.toWindow(centre.x + wheel->width / 2, centre.y - wheel->height / 2);
    // One flag serves both fields. Unlike widget(), this does not test whether something covers
    // the wheel.
    bool shown = wheel->isActiveAndEnabled();
    char json[256];
    std::snprintf(json, sizeof json,
                  "{\"x\":%.2f,\"y\":%.2f,\"width\":%.2f,\"height\":%.2f,\"takesInput\":%s,\"visible\":%s}",
                  topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y,
                  shown ? "true" : "false", shown ? "true" : "false");
    return json;
}

std::string WebProbe::drive() {
    if (!autopilot_) autopilot_ = std::make_unique<app::DrivingAutopilot>(engine_);
    // Decides on every call, even if the checks below then give a null pedal. Unscaled time keeps
    // its clock independent of the game's time scale.
    auto command = autopilot_->decide(engine_.time().unscaledTime());
    app::Finger finger(engine_.world());
    auto* scheme = finger.component<bus::SingleControl>(app::SinglePedals::kPanel);
    controls::SteeringWheel* wheel = scheme ? scheme->steer_wheel.get() : nullptr;
    auto* bus = bus::GamePlayInfo::entry(&bus::GamePlayInfo::player);
    auto* controller = bus::GamePlayInfo::entry(&bus::GamePlayInfo::vehicle_controller);
    if (!command || !wheel || !bus || !controller) return "{\"pedal\":null}";
    // Indexed by the pedal's enum value, so the order must match that enum; a new pedal needs a
    // name here.
    static constexpr const char* kPedals[] = {"forward", "reverse", "brake", "coast"};
    const auto at = bus->position();
    char json[320];
    // The wanted axis is a share of the wheel's range, so it is multiplied by maximumAngle to
    // compare with the wheel's angle: 0.5 of a maximum of 200 is 100.
    std::snprintf(json, sizeof json,
                  "{\"pedal\":\"%s\",\"wanted\":%.2f,\"wheel\":%.2f,\"handbrake\":%s,\"held\":%s,"
                  "\"at\":[%.2f,%.2f,%.2f],\"speed\":%.2f}",
                  kPedals[static_cast<int>(command->pedal)], command->axis * wheel->maximumAngle,
                  wheel->angle(), scheme->brake ? "true" : "false", wheel->isHeld() ? "true" : "false", at.x,
                  at.y, at.z, controller->forwardSpeed());
    return json;
}

std::string WebProbe::state() {
    char json[320];
    // The cast on the commit count makes the argument match %llu whatever integer type the call
    // returns.
    std::snprintf(json, sizeof json,
                  "{\"scene\":%d,\"frames\":%ld,\"seconds\":%.3f,\"paused\":%s,\"timeScale\":%.3f,"
                  "\"savedCommits\":%llu}",
                  engine_.system<engine::SceneManager>().activeSceneIndex(), game_.frames(),
                  engine_.time().unscaledTime(), engine_.applicationPaused() ? "true" : "false",
                  engine_.time().timeScale(),
                  static_cast<unsigned long long>(engine_.preferences().savedCommits()));
    return json;
}

}  // namespace web
