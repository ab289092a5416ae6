#pragma once

#include <string>

namespace app {

// How one script command went. A failure is the game not matching the script (exit 1); an unreadable
// command is the script itself being wrong (exit 2).
struct CommandResult {
    enum class Status { Ok, Failed, Unreadable };

    Status status = Status::Ok;
    std::string expected;  // Failed
    std::string found;     // Failed
    std::string problem;   // Unreadable

    static CommandResult ok() { return {}; }
    static CommandResult failed(std::string expected, std::string found) {
        return {Status::Failed, std::move(expected), std::move(found), {}};
    }
    static CommandResult unreadable(std::string problem) {
        return {Status::Unreadable, {}, {}, std::move(problem)};
    }
    static CommandResult badArgument(const std::string& word, const std::string& wanted) {
        return unreadable("'" + word + "' is not " + wanted);
    }

    bool isOk() const { return status == Status::Ok; }
};

}  // namespace app
