#pragma once

#include <map>
#include <ostream>
#include <string>

namespace engine {
class Preferences;
}

namespace app {

// For a process killed at any moment: after a frame, one line with the progress keys that changed, as
// the store holds them once the frame's commit is through. Whatever this printed must survive a kill.
class CommitReport {
  public:
    explicit CommitReport(std::ostream& out) : out_(out) {}

    // Call after a whole frame; prints nothing while changes are still waiting for their commit.
    void afterFrame(const engine::Preferences& prefs);

    static bool isProgressKey(const std::string& key);

  private:
    std::ostream& out_;
    std::map<std::string, std::string> last_;
};

}  // namespace app
