/*
 * Translates ad kinds and banner placements to and from text, with one table for each enum. The
 * same table serves both directions, so a name that is written can be read back.
 */
#include "platform/ads_sdk/ad_names.h"

#include <array>
#include <utility>

namespace engine::ads {

namespace {

// The array size must match the rows: a larger one would be padded with entries whose name is
// empty.
constexpr std::array<std::pair<AdKind, std::string_view>, 5> kKinds{{
    {AdKind::Interstitial, "interstitial"},
    {AdKind::Rewarded, "rewarded"},
    {AdKind::RewardedInterstitial, "rewarded-interstitial"},
    {AdKind::AppOpen, "app-open"},
    {AdKind::Banner, "banner"},
}};

constexpr std::array<std::pair<BannerPlacement, std::string_view>, 3> kPlacements{{
    {BannerPlacement::Top, "top"},
    {BannerPlacement::BottomLeft, "bottom-left"},
    {BannerPlacement::BottomRight, "bottom-right"},
}};

template <class Enum, std::size_t N>
std::string_view nameIn(const std::array<std::pair<Enum, std::string_view>, N>& table, Enum value) {
    for (const auto& [v, name] : table) {
        if (v == value) return name;
    }
    // Reached for a value that has no row; "?" is not a name in either table, so parsing it gives
    // nothing.
    return "?";
}

template <class Enum, std::size_t N>
std::optional<Enum> parseIn(const std::array<std::pair<Enum, std::string_view>, N>& table,
                            std::string_view text) {
    // The match is exact, including case: "Banner" is not found.
    for (const auto& [v, name] : table) {
        if (name == text) return v;
    }
    return std::nullopt;
}

}  // namespace

std::string_view kindName(AdKind kind) {
    return nameIn(kKinds, kind);
}
std::optional<AdKind> parseKind(std::string_view name) {
    return parseIn(kKinds, name);
}

std::string_view placementName(BannerPlacement placement) {
    return nameIn(kPlacements, placement);
}
std::optional<BannerPlacement> parsePlacement(std::string_view name) {
    return parseIn(kPlacements, name);
}

}  // namespace engine::ads
