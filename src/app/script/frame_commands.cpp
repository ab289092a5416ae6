/*
 * Runs frames, moves the clocks, queues random values and drives pause, resume and relaunch.
 * Commands that spend time or relaunch need the context's headless host and fail through noFrames
 * when it is null; rig-random, pause and resume go straight to the engine and do not ask for it.
 * forSeconds and pausing each build the handlers for a pair of commands.
 */
#include "app/script/frame_commands.h"

#include "app/host/headless_host.h"
#include "app/host/number_text.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;

// A Failed result, not an Unreadable one: the command is well formed, but this run has no host to
// carry it out.
CommandResult noFrames() {
    return CommandResult::failed("a host that runs frames for scripts", "a game in its own loop");
}

CommandResult frames(ScriptContext& context, const Args& args) {
    // The argument is checked before the host, so a bad count is reported as such even where
    // frames cannot be run.
    auto count = parseInt(args[0]);
    if (!count || *count < 0) return CommandResult::badArgument(args[0], "a number of frames, 0 or more");
    if (!context.host()) return noFrames();
    context.host()->frames(*count);
    return CommandResult::ok();
}

// wait and utc-advance: host time with frames, or time away without. The clock is monotonic, so
// neither goes back. Each has a ceiling: a wait runs its frames one by one, and the clocks must stay
// finite and exact to the frame.
constexpr double kLongestWait = 24 * 3600.0;
// 100 x 365 x 24 x 3600 = 3153600000 seconds, with no leap days. The text given for utc-advance
// below spells out this number and has to change with it.
constexpr double kLongestTimeAway = 100 * 365 * 24 * 3600.0;

// spend is a plain function pointer, so the lambdas passed for it cannot capture anything. range
// is kept as a pointer inside the handler and must outlive it, as a string literal does.
ScriptCommands::Handler forSeconds(void (*spend)(HeadlessHost&, double), double longest, const char* range) {
    return [spend, longest, range](ScriptContext& context, const Args& args) {
        auto seconds = parseReal(args[0]);
        // Written as "not within the range" so that NaN, for which both comparisons are false, is
        // refused too.
        if (!seconds || !(*seconds >= 0 && *seconds <= longest))
            return CommandResult::badArgument(args[0], range);
        if (!context.host()) return noFrames();
        spend(*context.host(), *seconds);
        return CommandResult::ok();
    };
}

CommandResult rigRandom(ScriptContext& context, const Args& args) {
    // Every word is parsed before the first value is rigged, so "rig-random 0.1 x" is refused
    // without leaving 0.1 queued.
    std::vector<double> values;
    for (const auto& word : args) {
        auto value = parseReal(word);
        if (!value) return CommandResult::badArgument(word, "a number");
        values.push_back(*value);
    }
    for (double v : values)
        context.engine().random().rig(v);
    return CommandResult::ok();
}

ScriptCommands::Handler pausing(bool paused) {
    return [paused](ScriptContext& context, const Args&) {
        context.engine().setApplicationPaused(paused);
        return CommandResult::ok();
    };
}

CommandResult relaunch(ScriptContext& context, const Args&) {
    if (!context.host()) return noFrames();
    std::string error;
    // A relaunch that cannot start ends as Unreadable, with the reason that relaunch() wrote to
    // error.
    if (context.relaunch(&error)) return CommandResult::ok();
    return CommandResult::unreadable("the relaunch could not start: " + error);
}

}  // namespace

void addFrameCommands(ScriptCommands& commands) {
    commands.add({"frames", "frames N", 1, 1, frames, "run N frames"});
    commands.add({"wait", "wait SECONDS", 1, 1,
                  forSeconds([](HeadlessHost& h, double s) { h.runFor(s); }, kLongestWait,
                             "a number of seconds from 0 to a day (86400)"),
                  "run frames for that much host time"});
    commands.add({"utc-advance", "utc-advance SECONDS", 1, 1,
                  forSeconds([](HeadlessHost& h, double s) { h.advanceClock(s); }, kLongestTimeAway,
                             "a number of seconds from 0 to a hundred years (3153600000)"),
                  "move the clocks without running frames (time in the background)"});
    commands.add({"rig-random", "rig-random V...", 1, ScriptCommands::kUnlimited, rigRandom,
                  "the next random draws return these values, in order"});
    commands.add({"pause", "pause", 0, 0, pausing(true), "the app goes to the background"});
    commands.add({"resume", "resume", 0, 0, pausing(false), "the app comes back from the background"});
    commands.add({"relaunch", "relaunch", 0, 0, relaunch,
                  "quit as the app does (pause, commit), launch again at scene 0 on the same data"});
}

}  // namespace app
