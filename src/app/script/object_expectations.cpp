/*
 * Checks the state of objects and components against what a script expects. The handlers that take
 * a value parse it first, so a malformed one is Unreadable before the scene is searched; then they
 * look up the target, read its state and compare. Numbers read from the engine as reals are
 * compared through near, while flags and child counts must match exactly.
 */
#include "app/script/object_expectations.h"

#include <cmath>
#include <cstdio>

#include "app/host/headless_host.h"
#include "app/host/number_text.h"
#include "app/script/scene_lookup.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/scene_object.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;

// As for fields: values that went through float sums are equal when they agree to here.
constexpr double kTolerance = 1e-3;

// %g keeps six significant digits and drops trailing zeros, so 0.5 prints as "0.5" and 1.00123 in
// full. That is fine enough to show why a value near 1 missed the tolerance.
std::string shortest(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// For a wanted 1, a found 1.0005 passes and 1.002 does not. NaN on either side makes the
// comparison false, so it does not match.
bool near(double found, double wanted) {
    return std::fabs(found - wanted) <= kTolerance;
}

std::string enabling(bool enabled) {
    return enabled ? "enabled" : "disabled";
}

CommandResult expectEnabled(ScriptContext& context, const Args& args) {
    auto want = parseBool(args[1]);
    if (!want) return CommandResult::badArgument(args[1], "true or false");
    auto target = SceneLookup(context.engine().world()).target(args[0]);
    if (!target) return target.failure;
    bool enabled = target.value->enabled();
    if (enabled == *want) return CommandResult::ok();
    return CommandResult::failed(enabling(*want), enabling(enabled));
}

// Gone: destroyed, or never there. An object whose destroy is due at the end of this frame still exists.
CommandResult expectGone(ScriptContext& context, const Args& args) {
    // Uses matching() because an empty result is the success here, whereas object() would turn a
    // missing object into a failure. When several objects match, the message lists all their
    // paths.
    auto objects = SceneLookup(context.engine().world()).matching(args[0]);
    if (objects.empty()) return CommandResult::ok();
    std::string paths;
    for (const auto* o : objects)
        paths += (paths.empty() ? "" : ", ") + o->path();
    return CommandResult::failed("no object at '" + args[0] + "'", paths);
}

CommandResult expectTimeScale(ScriptContext& context, const Args& args) {
    auto want = parseReal(args[0]);
    if (!want) return CommandResult::badArgument(args[0], "a number");
    double scale = context.engine().time().timeScale();
    if (near(scale, *want)) return CommandResult::ok();
    return CommandResult::failed("time scale " + args[0], "time scale " + shortest(scale));
}

CommandResult expectAnim(ScriptContext& context, const Args& args) {
    auto want = parseReal(args[2]);
    if (!want) return CommandResult::badArgument(args[2], "a number");
    auto target = SceneLookup(context.engine().world()).target(args[0]);
    if (!target) return target.failure;
    // The target may be any component, so its type is checked here; one that is not an Animator is
    // the script's mistake and gives Unreadable.
    const auto* animator = dynamic_cast<const engine::Animator*>(target.value);
    if (!animator) return CommandResult::unreadable(target.value->type().name + " is not an Animator");
    // A parameter that was never set reads as 0, so a check for 0 passes for it as well and does
    // not prove that the name was ever used.
    double value = animator->getFloat(args[1]);
    if (near(value, *want)) return CommandResult::ok();
    return CommandResult::failed(args[1] + " " + args[2], args[1] + " " + shortest(value));
}

// Shown children: those active in the hierarchy, so none of an inactive object's children count.
CommandResult expectActiveChildren(ScriptContext& context, const Args& args) {
    auto want = parseInt(args[1]);
    if (!want || *want < 0) return CommandResult::badArgument(args[1], "a number of children, 0 or more");
    auto object = SceneLookup(context.engine().world()).object(args[0]);
    if (!object) return object.failure;
    int count = 0;
    std::string names;
    for (const auto& child : object.value->children()) {
        // A child marked destroyed is skipped even while it is still in the list, so this count
        // can drop before expect-gone would pass for the same object.
        if (child->destroyed() || !child->activeInHierarchy()) continue;
        ++count;
        // The first name brings the colon with it, so two children read "2: Left, Right" and none
        // reads just "0".
        names += (names.empty() ? ": " : ", ") + child->name();
    }
    if (count == *want) return CommandResult::ok();
    return CommandResult::failed(args[1] + " active", std::to_string(count) + names);
}

}  // namespace

// The argument limits here are what let the handlers index args directly: expect-anim reads
// args[2], so it must ask for three words.
void addObjectExpectations(ScriptCommands& commands) {
    commands.add({"expect-enabled", "expect-enabled TARGET true|false", 2, 2, expectEnabled,
                  "the component's own enabled flag"});
    commands.add({"expect-gone", "expect-gone PATH", 1, 1, expectGone,
                  "no object at PATH (destroyed at the end of its frame, or never made)"});
    commands.add({"expect-time-scale", "expect-time-scale V", 1, 1, expectTimeScale,
                  "the game's global time scale (to 1e-3)"});
    commands.add({"expect-anim", "expect-anim TARGET PARAM V", 3, 3, expectAnim,
                  "an Animator's float parameter (to 1e-3; 0 when never set)"});
    commands.add({"expect-active-children", "expect-active-children PATH N", 2, 2, expectActiveChildren,
                  "how many direct children are active in the hierarchy"});
}

}  // namespace app
