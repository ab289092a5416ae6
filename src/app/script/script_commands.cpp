/*
 * Keeps the commands in two forms: a map from name to Command for lookup, and a vector of names
 * for the order of registration. add() fills both, and the script parser uses check() to reject a
 * line before any command runs.
 */
#include "app/script/script_commands.h"

#include "platform/engine/core/bus_assert.h"

namespace app {

void ScriptCommands::add(Command command) {
    // A second add of a name would list it twice in order_ while emplace kept the first handler.
    BUS_ASSERT(!commands_.contains(command.name) && "a script command is registered once");
    BUS_ASSERT(command.minArgs <= command.maxArgs);
    std::string name = command.name;
    order_.push_back(name);
    commands_.emplace(std::move(name), std::move(command));
}

const ScriptCommands::Command* ScriptCommands::find(std::string_view name) const {
    auto it = commands_.find(name);
    return it == commands_.end() ? nullptr : &it->second;
}

std::string ScriptCommands::check(const std::vector<std::string>& words) const {
    if (words.empty()) return {};
    const Command* command = find(words.front());
    if (!command) return "unknown command '" + words.front() + "'";
    std::size_t args = words.size() - 1;
    // With bounds of 3 and 3, two arguments give the usage text.
    if (args < command->minArgs || args > command->maxArgs) return "usage: " + command->usage;
    return {};
}

std::vector<std::string> ScriptCommands::names() const {
    std::vector<std::string> out;
    for (const auto& [name, command] : commands_)
        out.push_back(name);
    return out;
}

}  // namespace app
