#pragma once

#include <string>
#include <string_view>

// Every key the game keeps in the preference store. Keys that carry a number are the word followed
// directly by the number in decimal; the spaces in "Medal ", "Time " and "Vehicle " are part of the key
// that installed games already hold.
namespace bus::keys {

inline constexpr std::string_view kLevel = "Level";
inline constexpr std::string_view kMusic = "Music";
inline constexpr std::string_view kSound = "Sound";
inline constexpr std::string_view kDrivingMode = "DrivingMode";
inline constexpr std::string_view kRateUs = "Rate_Us";
inline constexpr std::string_view kUserConsent = "UserConsent";
inline constexpr std::string_view kTotalCoinsEarned = "TotalCoinsEarned";
inline constexpr std::string_view kFirstTimeComing = "FirstTimeComing_1";
inline constexpr std::string_view kCurrentSelectedPlayer = "currentSelectedPlayer";
inline constexpr std::string_view kFreeMode = "FreeMode";
inline constexpr std::string_view kCash = "Cash";

inline std::string numbered(std::string_view word, int number) {
    return std::string(word) + std::to_string(number);
}

inline std::string medal(int level) {
    return numbered("Medal ", level);
}
inline std::string bestTime(int level) {
    return numbered("Time ", level);
}
inline std::string vehicle(int vehicle_number) {
    return numbered("Vehicle ", vehicle_number);
}
inline std::string unlockedPlayer(int bus) {
    return numbered("UnlockedPlayer", bus);
}

}  // namespace bus::keys
