#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/host/exit_status.h"

namespace app {

class ScriptCommands;
class ScriptContext;

struct ScriptLine {
    int number = 0;  // From 1, as an editor shows it.
    std::string text;
    std::vector<std::string> words;  // The command, then its arguments.
};

struct Script {
    std::string name;               // How messages name the script: its path as given.
    std::vector<ScriptLine> lines;  // Only lines with a command.
};

// Runs a test script line by line until the first expectation that does not hold.
class ScriptRunner {
  public:
    struct Loaded {
        Script script;
        std::string error;  // One line; empty when every line is a well-formed command.

        bool ok() const { return error.empty(); }
    };

    explicit ScriptRunner(const ScriptCommands& commands) : commands_(commands) {}

    // Every line is split and checked before anything runs, so a typo near the end of a long script
    // is reported before the run, not after it.
    Loaded parse(std::string_view text, std::string name) const;
    Loaded read(const std::filesystem::path& file) const;

    // Reports the line that failed or could not be run on `err`.
    ExitStatus run(const Script& script, ScriptContext& context, std::ostream& err) const;

  private:
    const ScriptCommands& commands_;
};

}  // namespace app
