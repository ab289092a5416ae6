#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace app {

// Splits one line into words the way a POSIX shell does, and nothing more: quotes and backslashes
// group and escape, a `#` that begins a word starts a comment. Nothing is expanded or run, so a script
// line means the same wherever it is read.
class ShellWords {
  public:
    struct Result {
        std::vector<std::string> words;
        std::string error;  // Empty when the line was well formed.

        bool ok() const { return error.empty(); }
    };

    static Result split(std::string_view line);
};

}  // namespace app
