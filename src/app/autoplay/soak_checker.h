#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/autoplay/level_start_check.h"
#include "app/autoplay/wallet_check.h"
#include "platform/engine/core/ref.h"

namespace bus {
class GamePlayInfo;
}

namespace app {

class HeadlessHost;

// The checks of a long run, made by the host after every frame: live objects at each level start
// must not grow, and the coin wallet must move only by the game's rules. It also counts the levels
// played, a level being played once its scene goes, completed or not.
class SoakChecker {
  public:
    explicit SoakChecker(int levels) : levels_(levels) {}

    // The failure line of the first check that did not hold this frame.
    std::optional<std::string> afterFrame(HeadlessHost& host);
    // A full-screen ad that pays coins was watched to its reward.
    void rewardEarned(double now) { wallet_.rewardEarned(now); }

    bool done() const { return played_ >= levels_; }
    int levelsWanted() const { return levels_; }
    int played() const { return played_; }
    int completed() const { return completed_; }
    std::size_t peakObjects() const { return starts_.peakObjects(); }
    const WalletCheck& wallet() const { return wallet_; }

  private:
    std::optional<std::string> followLevel(HeadlessHost& host);
    void levelEnded();
    // Which level scene this is: the level, the bus and the control scheme.
    static std::string levelKind();
    const std::vector<int>& prices();

    int levels_;
    int played_ = 0;
    int completed_ = 0;
    bool inLevel_ = false;
    bool levelCompleted_ = false;
    // Held as a Ref: a restarted level's registry may take the old one's address.
    engine::Ref<bus::GamePlayInfo> level_;
    LevelStartCheck starts_;
    WalletCheck wallet_;
    std::vector<int> prices_;
};

}  // namespace app
