#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Preferences;
}

namespace app {

// The coin wallet may move only by the game's rules: +500 for a store video or a rewarded
// interstitial watched to its reward, −price when a bus becomes owned, and once per installation the
// starting grant, which replaces it. Read after every frame.
class WalletCheck {
  public:
    static constexpr int kRewardCoins = 500;
    // A reward reaches the wallet a frame or two after the ad closes; one not paid by then (its screen
    // was left first) can no longer explain a change.
    static constexpr double kRewardPaysWithin = 1.0;  // s of host time

    // An ad that pays coins was watched to its reward at `now`.
    void rewardEarned(double now) { rewardsDue_.push_back(now + kRewardPaysWithin); }

    // `prices` holds the price of each bus by store index; bus 0 is owned from the start. A failure
    // line naming the frame and both values when the wallet moved otherwise.
    std::optional<std::string> afterFrame(long frame, double now, const engine::Preferences& prefs,
                                          const std::vector<int>& prices);
    int rewardsPaid() const { return rewardsPaid_; }
    int busesBought() const { return busesBought_; }

  private:
    int spentOnNewBuses(const engine::Preferences& prefs, const std::vector<int>& prices);
    std::optional<std::string> explain(long frame, int before, int after, int spent);

    std::optional<int> wallet_;
    bool granted_ = false;
    std::vector<bool> owned_;
    std::deque<double> rewardsDue_;
    int rewardsPaid_ = 0;
    int busesBought_ = 0;
};

}  // namespace app
