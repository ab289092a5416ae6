/*
 * Loads a script, checks it as a whole and then runs it line by line. read() hands the file's text
 * to parse(), which splits each line with ShellWords and checks it against the command table;
 * run() then calls each line's handler and turns the first result that is not Ok into a message on
 * err and an exit status. run() relies on a Script that parse() accepted with the same commands.
 */
#include "app/script/script_runner.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/script/script_commands.h"
#include "app/script/shell_words.h"
#include "platform/engine/core/data_file.h"
#include "platform/engine/core/log.h"

namespace app {

namespace {

// A script's own bytes are echoed with their control bytes escaped: a stray carriage return or escape
// sequence must not rewrite the terminal line that reports it.
std::string located(const std::string& name, const ScriptLine& line) {
    return name + ":" + std::to_string(line.number) + ": " + engine::escapeControls(line.text) + ": ";
}

}  // namespace

ScriptRunner::Loaded ScriptRunner::parse(std::string_view text, std::string name) const {
    Loaded loaded;
    loaded.script.name = std::move(name);
    std::istringstream in{std::string(text)};
    ScriptLine line;
    while (std::getline(in, line.text)) {
        // Counted before blank and comment lines are skipped, so the numbers match the file.
        ++line.number;
        // getline leaves the carriage return of a CRLF ending, which would otherwise show up
        // escaped in messages.
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        auto split = ShellWords::split(line.text);
        std::string problem = split.ok() ? commands_.check(split.words) : split.error;
        if (!problem.empty()) {
            // The problem can repeat a word of the script, hence the second escape. A message
            // reads like "a.txt:7: expect-link: usage: expect-link URL".
            loaded.error = located(loaded.script.name, line) + engine::escapeControls(problem);
            return loaded;
        }
        if (split.words.empty()) continue;
        line.words = std::move(split.words);
        // Pushed as a copy, since `line` is reused and carries the running number to the next
        // line.
        loaded.script.lines.push_back(line);
    }
    return loaded;
}

ScriptRunner::Loaded ScriptRunner::read(const std::filesystem::path& file) const {
    Loaded failed;
    // A folder would read as a script with no lines, a pipe would wait for a writer.
    std::string why;
    const auto text = engine::DataFile::read(file, engine::DataFile::kSettingsLimit, &why);
    if (!text) {
        failed.error = "cannot read the script " + file.string() + ": " + why;
        return failed;
    }
    return parse(*text, file.string());
}

ExitStatus ScriptRunner::run(const Script& script, ScriptContext& context, std::ostream& err) const {
    for (const auto& line : script.lines) {
        // Neither front() nor the pointer is tested: parse() drops lines without words and rejects
        // unknown commands.
        const auto* command = commands_.find(line.words.front());
        ScriptCommands::Args args(line.words.begin() + 1, line.words.end());
        CommandResult result = command->run(context, args);
        switch (result.status) {
            case CommandResult::Status::Ok:
                continue;
            case CommandResult::Status::Failed:
                err << located(script.name, line) << "expected " << result.expected << ", found "
                    << result.found << '\n';
                return kExitFailed;
            case CommandResult::Status::Unreadable:
                err << located(script.name, line) << result.problem << '\n';
                return kExitUnreadable;
        }
    }
    return kExitPassed;
}

}  // namespace app
