#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/script/command_result.h"

namespace app {

class ScriptContext;

// The script language: each command by name with its handler. Every part of the game that scripts
// can drive or check adds its own commands here, so the runner never changes for a new one.
class ScriptCommands {
  public:
    using Args = std::vector<std::string>;  // The words after the command's name.
    using Handler = std::function<CommandResult(ScriptContext&, const Args&)>;

    static constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

    struct Command {
        std::string name;
        std::string usage;  // "frames N", shown when a line does not fit.
        std::size_t minArgs = 0;
        std::size_t maxArgs = 0;
        Handler run;
        std::string meaning;  // One line for --help-script: "run N frames".
    };

    void add(Command command);
    const Command* find(std::string_view name) const;
    // Empty when `words` (a command and its arguments) fit a known command; otherwise why not.
    std::string check(const std::vector<std::string>& words) const;
    std::vector<std::string> names() const;
    // Every command in the order it was added, which groups them as their parts of the game do.
    const std::vector<std::string>& addedOrder() const { return order_; }

  private:
    std::map<std::string, Command, std::less<>> commands_;
    std::vector<std::string> order_;
};

}  // namespace app
