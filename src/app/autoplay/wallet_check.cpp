#include "app/autoplay/wallet_check.h"

#include "platform/engine/prefs/preferences.h"
#include "progress/preference_keys.h"

namespace app {

std::optional<std::string> WalletCheck::afterFrame(long frame, double now, const engine::Preferences& prefs,
                                                   const std::vector<int>& prices) {
    while (!rewardsDue_.empty() && rewardsDue_.front() < now)
        rewardsDue_.pop_front();
    const int wallet = prefs.getInt(bus::keys::kTotalCoinsEarned);
    const bool granted = prefs.getInt(bus::keys::kFirstTimeComing) != 0;
    const int spent = spentOnNewBuses(prefs, prices);
    const int before = wallet_.value_or(wallet);
    const bool first = !wallet_;
    wallet_ = wallet;
    // The grant sets the wallet to whatever the scene pays, so its frame is not checked for an amount.
    const bool grantFrame = granted && !granted_;
    granted_ = granted;
    if (first || grantFrame) return std::nullopt;
    return explain(frame, before, wallet, spent);
}

int WalletCheck::spentOnNewBuses(const engine::Preferences& prefs, const std::vector<int>& prices) {
    const bool first = !wallet_;
    // The prices come with the store's scene, after the first frames: a bus first seen then was owned
    // from an earlier run, not bought now.
    const std::size_t known = first ? 0 : owned_.size();
    if (owned_.size() < prices.size()) owned_.resize(prices.size(), false);
    int spent = 0;
    for (std::size_t bus = 1; bus < prices.size(); ++bus) {
        const bool owned = prefs.getInt(bus::keys::unlockedPlayer(static_cast<int>(bus))) == 1;
        if (owned && !owned_[bus] && bus < known) {
            spent += prices[bus];
            ++busesBought_;
        }
        owned_[bus] = owned;
    }
    return spent;
}

std::optional<std::string> WalletCheck::explain(long frame, int before, int after, int spent) {
    const int earned = after - before + spent;
    const int rewards = earned / kRewardCoins;
    const bool paidInRewards = earned % kRewardCoins == 0 && rewards >= 0;
    if (paidInRewards && static_cast<std::size_t>(rewards) <= rewardsDue_.size()) {
        rewardsDue_.erase(rewardsDue_.begin(), rewardsDue_.begin() + rewards);
        rewardsPaid_ += rewards;
        return std::nullopt;
    }
    return "frame " + std::to_string(frame) + ": TotalCoinsEarned went from " + std::to_string(before) +
           " to " + std::to_string(after) + " with " + std::to_string(rewardsDue_.size()) +
           " rewards due and " + std::to_string(spent) + " coins of buses bought";
}

}  // namespace app
