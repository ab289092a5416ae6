#pragma once

#include <ostream>
#include <set>
#include <string>
#include <string_view>

namespace desktop {

// Where the player reports content it cannot draw or play: one line per distinct problem, so a
// sprite drawn every frame is reported once. It is apart from the engine's log because the game may
// switch that off for the whole run.
class ProblemLog {
  public:
    explicit ProblemLog(std::ostream& out) : out_(out) {}

    // False when the same line was reported before.
    bool report(std::string_view line);
    std::size_t count() const { return seen_.size(); }

  private:
    std::ostream& out_;
    std::set<std::string, std::less<>> seen_;
};

}  // namespace desktop
