/*
 * Prints the scene tree, the stored preferences and the log to the script's output stream. The
 * handlers take no arguments and end in ok whatever they print, so a dump does not make a script
 * fail. The tree is written from each root downwards, a parent before its children.
 */
#include "app/script/dump_commands.h"

#include "app/host/headless_host.h"
#include "app/host/preference_dump.h"
#include "app/script/script_commands.h"
#include "app/script/script_context.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_info.h"

namespace app {

namespace {

using Args = ScriptCommands::Args;

std::string componentList(const engine::SceneObject& object) {
    std::string out;
    // The mark shows the component's own flag; whether its object is active appears separately, in
    // the object's brackets.
    for (const auto& c : object.components()) {
        out += (out.empty() ? "" : ", ") + c->type().name;
        if (!c->enabled()) out += " (disabled)";
    }
    return out;
}

// One line an object, indented by depth: "Name [active] Type, Type". An object inactive only because
// of an ancestor says so, since a script's expect-active sees the hierarchy.
void dumpObject(const engine::SceneObject& object, int depth, std::ostream& out) {
    // The object's own flag is tested first, so one that is switched off reads "inactive" even
    // when its parent is off as well.
    const char* state = !object.activeSelf()          ? "inactive"
                        : !object.activeInHierarchy() ? "active, parent inactive"
                                                      : "active";
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name() << " [" << state << "]";
    // The separating space is written only with a list after it, so an object without components
    // ends at its bracket.
    if (std::string components = componentList(object); !components.empty()) out << " " << components;
    out << '\n';
    for (const auto& child : object.children())
        dumpObject(*child, depth + 1, out);
}

CommandResult dumpTree(ScriptContext& context, const Args&) {
    for (const auto& root : context.engine().world().roots())
        dumpObject(*root, 0, context.out());
    return CommandResult::ok();
}

CommandResult dumpPrefs(ScriptContext& context, const Args&) {
    dumpPreferences(context.engine().preferences(), context.out());
    return CommandResult::ok();
}

CommandResult dumpLog(ScriptContext& context, const Args&) {
    for (const auto& line : context.logLines()) {
        // Only errors are labelled; lines of other levels print as bare text.
        context.out() << (line.level == engine::LogLevel::Error ? "error: " : "") << line.text << '\n';
    }
    return CommandResult::ok();
}

}  // namespace

void addDumpCommands(ScriptCommands& commands) {
    commands.add({"dump-prefs", "dump-prefs", 0, 0, dumpPrefs, "print every stored preference"});
    commands.add(
        {"dump-tree", "dump-tree", 0, 0, dumpTree, "print every object with its state and components"});
    commands.add({"dump-log", "dump-log", 0, 0, dumpLog, "print every log line of the run"});
}

}  // namespace app
