#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "app/autoplay/driving_autopilot.h"
#include "app/autoplay/level_navigator.h"
#include "app/autoplay/monkey_player.h"
#include "app/autoplay/screen_navigator.h"
#include "app/autoplay/soak_checker.h"
#include "app/host/commit_report.h"
#include "app/host/run_report.h"
#include "platform/ads_sdk/ad_types.h"

namespace app {

class HeadlessHost;

// The whole game played through its own screens: the career from the consent to the last level, then
// a minute of free drive. Full-screen ads are watched to the end, as a player earning rewards would.
class Autoplay {
  public:
    static constexpr double kFreeDriveSeconds = 60;
    // Without --max-seconds a run that cannot finish still ends.
    static constexpr double kLongestRun = 4 * 3600;
    static constexpr double kLongestLevel = 30 * 60;  // s of host time, for a run that counts levels

    Autoplay(HeadlessHost& host, std::ostream& out);

    // 0 when the stored progress shows the career complete, 1 otherwise. When counting levels: 0 once
    // that many were played with every check holding, 1 otherwise.
    int run();
    // After every frame, a line with the progress keys its commit saved.
    void reportCommits() { commits_.emplace(out_); }
    // A careless player taps, pedals, turns ad answers and pauses the app between the autopilot's moves.
    void addMonkey(std::uint64_t seed) { monkey_.emplace(host_, seed); }
    // Plays `levels` levels, the career and then its levels again, checking live objects and the
    // wallet as it goes, instead of ending with free drive.
    void playLevels(int levels) { soak_.emplace(levels); }

  private:
    bool frame();
    void watchAd();
    bool paysCoins(engine::ads::AdKind kind) const;
    void chooseNextLevel();
    bool finished();
    bool freeDriveOver();
    int soakResult();

    HeadlessHost& host_;
    std::ostream& out_;
    RunReport report_;
    ScreenNavigator screens_;
    LevelNavigator level_;
    DrivingAutopilot driver_;
    double freeDriveFrom_ = -1;
    std::optional<CommitReport> commits_;
    std::optional<MonkeyPlayer> monkey_;
    std::optional<SoakChecker> soak_;
    std::optional<std::string> failure_;
};

}  // namespace app
