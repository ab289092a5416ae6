#pragma once

#include <optional>
#include <ostream>

#include "app/commit_report.h"
#include "app/driving_autopilot.h"
#include "app/level_navigator.h"
#include "app/run_report.h"
#include "app/screen_navigator.h"

namespace app {

class HeadlessHost;

// The whole game played through its own screens: the career from the consent to the last level, then
// a minute of free drive. Full-screen ads are watched to the end, as a player earning rewards would.
class Autoplay {
  public:
    static constexpr double kFreeDriveSeconds = 60;
    // Without --max-seconds a run that cannot finish still ends.
    static constexpr double kLongestRun = 4 * 3600;

    Autoplay(HeadlessHost& host, std::ostream& out);

    // 0 when the stored progress shows the career complete, 1 otherwise.
    int run();
    // After every frame, a line with the progress keys its commit saved.
    void reportCommits() { commits_.emplace(out_); }

  private:
    bool frame();
    void watchAd();
    bool freeDriveOver();

    HeadlessHost& host_;
    std::ostream& out_;
    RunReport report_;
    ScreenNavigator screens_;
    LevelNavigator level_;
    DrivingAutopilot driver_;
    double freeDriveFrom_ = -1;
    std::optional<CommitReport> commits_;
};

}  // namespace app
