/*
 * Builds the full command table and the help text made from it. allScriptCommands passes a fresh
 * ScriptCommands to each add function in turn, and scriptLanguageHelp builds the same table again
 * to list it, so a newly registered command appears in the help by itself. The order of the calls
 * is the order of that list.
 */
#include "app/script/script_command_set.h"

#include <algorithm>
#include <sstream>

#include "app/script/ad_commands.h"
#include "app/script/analytics_expectations.h"
#include "app/script/driving_commands.h"
#include "app/script/dump_commands.h"
#include "app/script/frame_commands.h"
#include "app/script/input_commands.h"
#include "app/script/object_expectations.h"
#include "app/script/record_expectations.h"
#include "app/script/state_expectations.h"
#include "app/script/visibility_expectations.h"

namespace app {

// Returned by value, while a ScriptRunner keeps just a reference, so the caller has to keep the
// table alive as long as the runner.
ScriptCommands allScriptCommands() {
    ScriptCommands commands;
    addFrameCommands(commands);
    addInputCommands(commands);
    addStateExpectations(commands);
    addObjectExpectations(commands);
    addVisibilityExpectations(commands);
    addRecordExpectations(commands);
    addDrivingCommands(commands);
    addAdCommands(commands);
    addAnalyticsExpectations(commands);
    addDumpCommands(commands);
    return commands;
}

std::string scriptLanguageHelp() {
    std::ostringstream out;
    out << "usage: busgame --headless --script FILE [--data-dir D] [--scenes LIST] [--seed N] [--frame-time "
           "S]\n"
           "One command per line; # starts a comment; words split as a shell splits them ('two words').\n"
           "PATH: an object path from its scene root (Canvas/Dialogues/Pause) or the name of one object.\n"
           "TARGET: a registered type name (its first active instance) or PATH:Type.\n"
           "Each frame is one frame time of host time; game time follows the game's time scale.\n"
           "\"Since the last check\": the previous check of the same record (log, sound, event, ad, link).\n"
           "expect-visible and expect-hidden judge a 1920x1080 window.\n"
           "Exit status: 0 every expectation held, 1 at the first that did not, 2 the script or content\n"
           "cannot be read.\n\n";
    ScriptCommands commands = allScriptCommands();
    std::size_t width = 0;
    // find() cannot return null here, since add() puts each name in both the order and the map.
    for (const auto& name : commands.addedOrder())
        width = std::max(width, commands.find(name)->usage.size());
    for (const auto& name : commands.addedOrder()) {
        const auto* command = commands.find(name);
        // Pads to the longest usage plus two spaces: if that usage has 36 characters, one of 14
        // gets 24 spaces. The subtraction cannot wrap, as width is at least the size of each
        // usage.
        out << "  " << command->usage << std::string(width + 2 - command->usage.size(), ' ')
            << command->meaning << '\n';
    }
    return out.str();
}

}  // namespace app
