/*
 * Prints a line only on its first report, keeping seen lines in a set.
 */
#include "desktop/render/problem_log.h"

namespace desktop {

bool ProblemLog::report(std::string_view line) {
    if (seen_.contains(line)) return false;
    seen_.emplace(line);
    out_ << "busgame: " << line << '\n';
    out_.flush();
    return true;
}

}  // namespace desktop
