#include "app/script/record_expectations.h"

#include "app/host/headless_host.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/engine/audio/audio_system.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;

bool loggedSince(const ScriptContext& context, std::size_t mark, const std::string& text) {
    const auto& lines = context.logLines();
    for (std::size_t i = mark; i < lines.size(); ++i) {
        if (lines[i].text.find(text) != std::string::npos) return true;
    }
    return false;
}

std::string lineContaining(const std::string& text) {
    return "log line containing \"" + text + "\"";
}

CommandResult expectLog(ScriptContext& context, const Args& args) {
    std::size_t& mark = context.mark("log");
    bool logged = loggedSince(context, mark, args[0]);
    mark = context.logLines().size();
    return logged ? CommandResult::ok()
                  : CommandResult::failed("a " + lineContaining(args[0]), "none since the last expect-log");
}

CommandResult expectNoLog(ScriptContext& context, const Args& args) {
    if (!loggedSince(context, context.mark("log"), args[0])) return CommandResult::ok();
    return CommandResult::failed("no " + lineContaining(args[0]), "one since the last expect-log");
}

CommandResult expectSound(ScriptContext& context, const Args& args) {
    const auto& recording = context.engine().system<engine::AudioSystem>().recording();
    std::size_t& mark = context.mark("sound");
    auto plays = recording.playedSince(mark);
    mark = recording.playCount();
    std::string others;
    for (const auto& play : plays) {
        if (play.clip == args[0]) return CommandResult::ok();
        others += (others.empty() ? "only " : ", ") + play.clip;
    }
    return CommandResult::failed("clip " + args[0] + " played", others.empty() ? "no clip played" : others);
}

}  // namespace

void addRecordExpectations(ScriptCommands& commands) {
    commands.add({"expect-log", "expect-log TEXT", 1, 1, expectLog});
    commands.add({"expect-no-log", "expect-no-log TEXT", 1, 1, expectNoLog});
    commands.add({"expect-sound", "expect-sound CLIP", 1, 1, expectSound});
}

}  // namespace app
