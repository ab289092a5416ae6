/*
 * Steers wheels and holds buttons as a finger would, and checks vehicle speeds and object
 * positions. The lookups return either a pointer or a finished failure, which the handlers pass
 * back unchanged. Steering picks a wheel by path or through the active control scheme, then
 * turnWheel feeds it pointer events. Neither steer nor hold lifts its finger, so the wheel or
 * button is left held for later commands until release.
 */
#include "app/script/driving_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/host/number_text.h"
#include "app/script/script_commands.h"
#include "app/script/widget_lookup.h"
#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/ui/button.h"
#include "platform/vehicle_physics/vehicle_controller.h"
#include "vehicle/dual_control.h"
#include "vehicle/single_control.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;
using controls::SteeringWheel;
using vehicle_physics::VehicleController;

// Any distance past the wheel's dead centre reads as the same turn.
constexpr float kFingerRadius = 100;
// Each move stays well short of half a turn, so the wheel cannot read it as a turn the other way.
constexpr float kLargestMove = 90;

// Two decimals for messages. snprintf cuts anything longer than 31 characters, so a huge value
// loses its tail instead of overrunning the buffer.
std::string decimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// The bearing is in degrees from the x axis towards the y axis: 0 puts the finger at (hub.x + 100,
// hub.y) and 90 at (hub.x, hub.y + 100).
void fingerAt(SteeringWheel& wheel, float bearing) {
    engine::Vec3 hub = wheel.object().position();
    float radians = bearing * engine::Quat::kDegToRad;
    wheel.pointerDrag(hub.x + kFingerRadius * std::cos(radians), hub.y + kFingerRadius * std::sin(radians));
}

// Down on the hub, out to the rim and round, clockwise for a positive turn; the finger stays down, so
// the wheel stays where it was turned to. It stops at its end stop, as it would under a real finger.
bool turnWheel(SteeringWheel& wheel, float degrees) {
    // Ends any touch left by an earlier steer, so that the turn below starts from a fresh
    // pointerDown.
    wheel.pointerUp();
    engine::Vec3 hub = wheel.object().position();
    if (!wheel.pointerDown(hub.x, hub.y)) return false;
    // std::clamp needs its lower bound not to exceed its upper one, so a negative maximum is
    // treated as 0 before it is used as -limit and limit.
    float limit = wheel.maximumAngle > 0 ? wheel.maximumAngle : 0;
    float bearing = 90;
    fingerAt(wheel, bearing);
    // DEGREES is the angle to end at, not an amount to add, so the wheel's present angle is taken
    // off. A wheel at 30 with a maximum of 150, asked for 200, has 150 - 30 = 120 left; it is
    // moved by 90 and then by 30, taking the bearing from 90 to 0 to -30. The angle is read after
    // the finger has reached the rim, so it includes whatever the touch itself did.
    float left = std::clamp(degrees, -limit, limit) - wheel.angle();
    // Comparing a float with 0 is sound here: the last move is equal to what is left, so the
    // subtraction gives exactly 0.
    while (left != 0) {
        float move = std::clamp(left, -kLargestMove, kLargestMove);
        // Bearings grow anticlockwise, so a clockwise (positive) move lowers the bearing.
        bearing -= move;
        fingerAt(wheel, bearing);
        left -= move;
    }
    return true;
}

// The scheme the player drives with is the one showing; each reads its own wheel, the one its scene
// gave it, and that is the wheel a player's finger turns.
template <class Scheme>
const Scheme* schemeInUse(engine::World& world) {
    // The first active scheme in the world's visiting order wins. The walk cannot stop early, so
    // the test on found keeps later ones from replacing it.
    const Scheme* found = nullptr;
    world.forEachObject([&](engine::SceneObject& o) {
        auto* scheme = o.getComponent<Scheme>();
        if (!found && scheme && scheme->isActiveAndEnabled()) found = scheme;
    });
    return found;
}

// An active scheme without a wheel gets its own failure, naming its type and path, so it can be
// told apart from having no scheme in use.
template <class Scheme>
SceneLookup::Found<SteeringWheel> wheelOf(const Scheme& scheme) {
    if (SteeringWheel* wheel = scheme.steer_wheel.get()) return {wheel, {}};
    return {nullptr, CommandResult::failed("the steering wheel of " + scheme.type().name + " at '" +
                                               scheme.object().path() + "'",
                                           "none set")};
}

// SingleControl is asked first and wins if both are active. If it has no wheel set, the result is
// that failure; DualControl is not tried as a fallback.
SceneLookup::Found<SteeringWheel> schemeWheel(engine::World& world) {
    if (const auto* single = schemeInUse<bus::SingleControl>(world)) return wheelOf(*single);
    if (const auto* dual = schemeInUse<bus::DualControl>(world)) return wheelOf(*dual);
    return {nullptr, CommandResult::failed("a control scheme in use (SingleControl or DualControl)", "none")};
}

// An object that exists but carries no wheel counts as Failed, not Unreadable: the path was
// understood, but the scene does not match it.
SceneLookup::Found<SteeringWheel> wheelAt(engine::World& world, const std::string& path) {
    auto object = SceneLookup(world).object(path);
    if (!object) return {nullptr, object.failure};
    if (auto* wheel = object.value->getComponent<SteeringWheel>()) return {wheel, {}};
    return {nullptr, CommandResult::failed("a SteeringWheel at '" + path + "'", "an object without one")};
}

// steer [PATH] DEGREES
CommandResult steer(ScriptContext& context, const Args& args) {
    // The angle is the last word in both forms, with or without PATH. It is parsed before any
    // lookup, so a bad number is reported even when the path is wrong too.
    const std::string& turn = args.back();
    auto degrees = parseReal(turn);
    if (!degrees) return CommandResult::badArgument(turn, "a number of degrees");
    engine::World& world = context.engine().world();
    auto wheel = args.size() == 2 ? wheelAt(world, args[0]) : schemeWheel(world);
    if (!wheel) return wheel.failure;
    if (turnWheel(*wheel.value, static_cast<float>(*degrees))) return CommandResult::ok();
    return CommandResult::failed("a steering wheel a finger can hold", whyUntouchable(*wheel.value));
}

CommandResult hold(ScriptContext& context, const Args& args) {
    auto button = touchableWidget<engine::Button>(context, args[0], "Button", "a button a finger can hold");
    if (!button) return button.failure;
    button.value->hold();
    return CommandResult::ok();
}

// Takes the held state as a plain bool so that buttons and wheels share one message; the caller
// has to read that state before lifting the finger.
CommandResult letGo(bool held, const std::string& what, const std::string& path) {
    if (held) return CommandResult::ok();
    return CommandResult::failed("a held " + what + " at '" + path + "'", "not held");
}

CommandResult release(ScriptContext& context, const Args& args) {
    auto object = SceneLookup(context.engine().world()).object(args[0]);
    if (!object) return object.failure;
    // The button is looked for first, so an object with both a Button and a SteeringWheel is
    // released as a button.
    if (auto* button = object.value->getComponent<engine::Button>()) {
        // The result is settled before release(), which may clear the pressed state it depends on.
        // The release is sent even when nothing was held, and the command then still fails.
        CommandResult result = letGo(button->pressed(), "button", args[0]);
        button->release();
        return result;
    }
    if (auto* wheel = object.value->getComponent<SteeringWheel>()) {
        CommandResult result = letGo(wheel->isHeld(), "steering wheel", args[0]);
        wheel->pointerUp();
        return result;
    }
    return CommandResult::failed("a Button or SteeringWheel at '" + args[0] + "'", "an object without one");
}

SceneLookup::Found<VehicleController> controllerAt(ScriptContext& context, const std::string& target) {
    auto found = SceneLookup(context.engine().world()).target(target);
    if (!found) return {nullptr, found.failure};
    // The cast also accepts classes derived from VehicleController. Another component type is
    // Unreadable, because the script named the wrong kind of target.
    if (auto* controller = dynamic_cast<VehicleController*>(found.value)) return {controller, {}};
    return {nullptr, CommandResult::unreadable(found.value->type().name + " is not a VehicleController")};
}

// expect-speed-above and expect-speed-below: the signed speed, so reversing is below any forward speed.
ScriptCommands::Handler speedCheck(bool above) {
    // The flag is captured by value because the handler outlives this call. Both comparisons are
    // strict: a vehicle standing at exactly 0 fails expect-speed-above 0 and expect-speed-below 0
    // alike.
    return [above](ScriptContext& context, const Args& args) {
        auto limit = parseReal(args[1]);
        if (!limit) return CommandResult::badArgument(args[1], "a speed in m/s");
        auto controller = controllerAt(context, args[0]);
        if (!controller) return controller.failure;
        double speed = controller.value->forwardSpeed();
        if (above ? speed > *limit : speed < *limit) return CommandResult::ok();
        return CommandResult::failed(
            "forward speed " + std::string(above ? "above " : "below ") + args[1] + " m/s",
            "forward speed " + decimal(speed) + " m/s");
    };
}

std::string place(engine::Vec3 at) {
    return "(" + decimal(at.x) + ", " + decimal(at.y) + ", " + decimal(at.z) + ")";
}

CommandResult expectNear(ScriptContext& context, const Args& args) {
    // Holds X, Y, Z and DIST in that order, from args[1] to args[4]; args[0] is the path.
    double numbers[4];
    for (std::size_t i = 0; i < 4; ++i) {
        auto value = parseReal(args[i + 1]);
        if (!value) return CommandResult::badArgument(args[i + 1], "a number");
        numbers[i] = *value;
    }
    if (numbers[3] < 0) return CommandResult::badArgument(args[4], "a distance, 0 or more");
    auto object = SceneLookup(context.engine().world()).object(args[0]);
    if (!object) return object.failure;
    engine::Vec3 wanted{static_cast<float>(numbers[0]), static_cast<float>(numbers[1]),
                        static_cast<float>(numbers[2])};
    engine::Vec3 at = object.value->position();
    double away = engine::Vec3::distance(at, wanted);
    // The limit is inclusive. An object at (3, 4, 0) is 5 from the origin, so it passes with DIST
    // 5 and fails with DIST 4.9.
    if (away <= numbers[3]) return CommandResult::ok();
    // The wanted side repeats the script's own words while the found side is rounded to two
    // decimals, so a miss by 0.004 m on a DIST of 5 reads as "5.00 m away".
    return CommandResult::failed(
        "within " + args[4] + " m of (" + args[1] + ", " + args[2] + ", " + args[3] + ")",
        "at " + place(at) + ", " + decimal(away) + " m away");
}

}  // namespace

// The two numbers in each entry are the fewest and most arguments. The handlers index args without
// checking its size, so these limits must change together with them.
void addDrivingCommands(ScriptCommands& commands) {
    commands.add({"steer", "steer [PATH] DEGREES", 1, 2, steer,
                  "hold a wheel turned, clockwise positive (default: the wheel of the scheme in use)"});
    commands.add({"hold", "hold PATH", 1, 1, hold, "put a finger down on a button and keep it there"});
    commands.add({"release", "release PATH", 1, 1, release, "lift the finger from a held button or wheel"});
    commands.add({"expect-speed-above", "expect-speed-above TARGET V", 2, 2, speedCheck(true),
                  "a vehicle's signed forward speed is above V m/s"});
    commands.add({"expect-speed-below", "expect-speed-below TARGET V", 2, 2, speedCheck(false),
                  "a vehicle's signed forward speed is below V m/s"});
    commands.add({"expect-near", "expect-near PATH X Y Z DIST", 5, 5, expectNear,
                  "the object is within DIST m of (X, Y, Z)"});
}

}  // namespace app
