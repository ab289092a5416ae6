#pragma once

#include <string_view>

// What the game relies on from its content: scenes by index, and the tags and object names it compares.
// Every folder takes these texts from here, so a renamed object in content is one edit away.
namespace bus {

namespace scenes {
inline constexpr int kSplash = 0;
inline constexpr int kLoading = 1;
inline constexpr int kMainMenu = 2;
inline constexpr int kVehicleStore = 3;
inline constexpr int kModeSelection = 4;
inline constexpr int kLevelSelection = 5;
inline constexpr int kControlSelection = 6;
inline constexpr int kLevel = 7;
}  // namespace scenes

namespace tags {
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kPlayerBody = "PlayerBody";
inline constexpr std::string_view kTraffic = "Traffic";
inline constexpr std::string_view kPick = "Pick";
inline constexpr std::string_view kDrop = "Drop";
inline constexpr std::string_view kDropPoint = "DropPoint";
}  // namespace tags

namespace names {
inline constexpr std::string_view kParking = "Parking";
inline constexpr std::string_view kCameraView = "CameraView";
inline constexpr std::string_view kCivilians = "Civilians";
inline constexpr std::string_view kDropPoints = "DropPoints";
inline constexpr std::string_view kCheckPoints = "CheckPoints";
}  // namespace names

}  // namespace bus
