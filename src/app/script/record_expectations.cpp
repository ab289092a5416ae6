/*
 * Judges what the game logged, played or opened since a remembered position in each record. Log
 * lines come from the ScriptContext itself, sounds and links from systems of its engine. Each
 * record has its own mark, an index into it, which the context keeps under "log", "sound" or
 * "link". The positive checks move their mark to the record's end whether they pass or fail, while
 * the negative ones leave it, so several negative checks can judge the same stretch.
 */
#include "app/script/record_expectations.h"

#include <algorithm>

#include "app/host/headless_host.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/core/link_opener.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;

// Searches from index `mark` to the end for a case-sensitive substring; a mark equal to the line
// count finds nothing.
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

// Belongs before the expect-log that ends the stretch, since that one moves the mark past the
// lines.
CommandResult expectNoLog(ScriptContext& context, const Args& args) {
    if (!loggedSince(context, context.mark("log"), args[0])) return CommandResult::ok();
    return CommandResult::failed("no " + lineContaining(args[0]), "one since the last expect-log");
}

CommandResult expectSound(ScriptContext& context, const Args& args) {
    const auto& recording = context.engine().system<engine::AudioSystem>().recording();
    std::size_t& mark = context.mark("sound");
    // Taken before the mark moves. One exact match is enough, but the mark passes the other plays
    // too, so two clips from the same stretch cannot be confirmed by two expect-sound lines in a
    // row.
    auto plays = recording.playedSince(mark);
    mark = recording.playCount();
    std::string others;
    for (const auto& play : plays) {
        if (play.clip == args[0]) return CommandResult::ok();
        others += (others.empty() ? "only " : ", ") + play.clip;
    }
    return CommandResult::failed("clip " + args[0] + " played", others.empty() ? "no clip played" : others);
}

CommandResult expectNoSound(ScriptContext& context, const Args& args) {
    const auto& recording = context.engine().system<engine::AudioSystem>().recording();
    for (const auto& play : recording.playedSince(context.mark("sound"))) {
        if (play.clip == args[0])
            return CommandResult::failed("clip " + args[0] + " not played",
                                         "played since the last expect-sound");
    }
    return CommandResult::ok();
}

// The links the opener was asked for since the last expect-link.
std::vector<std::string> linksSince(ScriptContext& context) {
    const auto& opened = context.engine().system<engine::LinkOpener>().opened();
    // Clamped in case the mark lies beyond the list: a mark of 3 against 1 opened link gives 1 and
    // so an empty range, where begin() + 3 would run past the end.
    std::size_t mark = std::min(context.mark("link"), opened.size());
    return {opened.begin() + static_cast<std::ptrdiff_t>(mark), opened.end()};
}

std::string joined(const std::vector<std::string>& links) {
    std::string out;
    for (const auto& link : links)
        out += (out.empty() ? "" : ", ") + link;
    return out;
}

CommandResult expectLink(ScriptContext& context, const Args& args) {
    auto links = linksSince(context);
    // Moved after linksSince has copied the links out; the other way round the range would be
    // empty.
    context.mark("link") = context.engine().system<engine::LinkOpener>().opened().size();
    if (std::find(links.begin(), links.end(), args[0]) != links.end()) return CommandResult::ok();
    return CommandResult::failed(
        "the link " + args[0] + " opened",
        links.empty() ? "no link opened since the last expect-link" : "only " + joined(links));
}

CommandResult expectNoLink(ScriptContext& context, const Args&) {
    auto links = linksSince(context);
    if (links.empty()) return CommandResult::ok();
    return CommandResult::failed("no link opened", joined(links));
}

}  // namespace

void addRecordExpectations(ScriptCommands& commands) {
    commands.add({"expect-log", "expect-log TEXT", 1, 1, expectLog,
                  "a line containing TEXT was logged since the last expect-log"});
    commands.add({"expect-no-log", "expect-no-log TEXT", 1, 1, expectNoLog,
                  "no line containing TEXT was logged since the last expect-log"});
    commands.add({"expect-sound", "expect-sound CLIP", 1, 1, expectSound,
                  "the clip played since the last sound check"});
    commands.add({"expect-no-sound", "expect-no-sound CLIP", 1, 1, expectNoSound,
                  "the clip did not play since the last expect-sound"});
    commands.add({"expect-link", "expect-link URL", 1, 1, expectLink,
                  "the link opener was asked for exactly URL since the last expect-link"});
    commands.add({"expect-no-link", "expect-no-link", 0, 0, expectNoLink,
                  "the link opener was asked for nothing since the last expect-link"});
}

}  // namespace app
