#pragma once

#include <map>
#include <string>
#include <vector>

// The small values that pass between the game and an ad service.
namespace engine::ads {

enum class AdKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner };
inline constexpr AdKind kAllKinds[] = {AdKind::Interstitial, AdKind::Rewarded, AdKind::RewardedInterstitial,
                                       AdKind::AppOpen, AdKind::Banner};

inline constexpr bool isRewardedKind(AdKind kind) {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

enum class BannerPlacement { Top, BottomLeft, BottomRight };

enum class Orientation { Landscape, Portrait };

// Why a load or a show did not happen, in the network's words.
struct AdFailure {
    std::string message;
};

// Carries nothing yet: the game asks for untargeted ads. The type keeps every load in the shape a phone
// service needs, so targeting can be added without touching the callers.
struct LoadRequest {};

// Devices whose requests the network must answer with test ads only.
struct RequestSettings {
    std::vector<std::string> testDeviceIds;
};

struct AdapterReport {
    bool ready = false;
    std::string description = {};
    bool operator==(const AdapterReport&) const = default;
};

// Adapter name to its state once the service has started, in name order.
using StartupReport = std::map<std::string, AdapterReport>;

struct EarnedReward {
    std::string type = {};
    int amount = 0;
};

}  // namespace engine::ads
