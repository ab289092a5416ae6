#pragma once

#include <optional>
#include <string_view>

#include "platform/ads_sdk/ad_types.h"

// The names scripts, settings files and labels use: "interstitial", "rewarded", "rewarded-interstitial",
// "app-open", "banner"; "top", "bottom-left", "bottom-right".
namespace engine::ads {

std::string_view kindName(AdKind kind);
std::optional<AdKind> parseKind(std::string_view name);

std::string_view placementName(BannerPlacement placement);
std::optional<BannerPlacement> parsePlacement(std::string_view name);

}  // namespace engine::ads
