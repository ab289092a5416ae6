#pragma once

#include <functional>
#include <string>

#include "platform/ads_sdk/ad_types.h"

namespace engine::ads {

// What happens to a full-screen ad once it is asked to show. Each handler may be empty; the initialisers
// let callers name only the handlers they want without a missing-initialiser warning.
struct FullScreenAdEvents {
    std::function<void()> opened = {};                      // It covers the screen.
    std::function<void()> closed = {};                      // The player is back in the game.
    std::function<void(const AdFailure&)> showFailed = {};  // It never came up; the ad stays as it was.
};

// Told when the player has earned the reward of a rewarded ad, apart from and before its closed event.
using RewardCallback = std::function<void(const EarnedReward&)>;

// One filled ad of a full-screen kind. It exists only once a load has filled, and shows once: a second
// show fails with showFailed. The service keeps a shown ad alive until it closes, so the holder may let go
// of it as soon as it has asked for the show.
class FullScreenAd {
  public:
    virtual ~FullScreenAd() = default;

    virtual AdKind kind() const = 0;
    virtual const std::string& unitId() const = 0;

    // Replaces every handler at once; empty events unsubscribe.
    virtual void setEvents(FullScreenAdEvents events) = 0;
    // `rewardEarned` is used by the rewarded kinds only.
    virtual void show(RewardCallback rewardEarned = {}) = 0;
};

}  // namespace engine::ads
