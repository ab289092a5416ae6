#pragma once

#include <array>
#include <filesystem>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/ads_sdk/ad_types.h"

namespace engine {
class Log;
}

namespace engine::ads {

// How the simulated network answers: per kind of ad whether it fills, the failure message when it does
// not, how long it takes and how long a full-screen ad plays; per unit id the same, overriding its kind;
// and how start-up goes. Kept in a JSON file in the data directory so a player can make the desktop
// network misbehave on purpose.
class AdNetworkConfig {
  public:
    static constexpr const char* kFileName = "ad_network.json";
    static constexpr double kDefaultLatency = 0.3;
    static constexpr const char* kDefaultFailure = "No fill.";

    // A file that cannot be used, with the place in it that is wrong.
    class Invalid : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    struct Answer {
        bool fill = true;
        std::string failure;
        double latency = 0;
    };

    AdNetworkConfig();

    // Missing entries keep their defaults; anything unknown or of the wrong kind is Invalid.
    static AdNetworkConfig fromJson(std::string_view text);
    std::string toJson() const;
    // Writes the defaults when the file does not exist yet. A file that cannot be read or used is left
    // as it is: one error line, and the defaults for this run.
    static AdNetworkConfig loadOrCreate(const std::filesystem::path& file, Log& log);

    Answer answer(AdKind kind, const std::string& unitId) const;
    double playSeconds(AdKind kind) const { return kinds_[index(kind)].playSeconds; }
    double startupLatency() const { return startupLatency_; }
    const StartupReport& adapters() const { return adapters_; }

    // `target` is a kind name or a unit id; a unit's own setting wins over its kind's. An empty message
    // keeps the one there is.
    void setFill(std::string_view target, bool fill, std::string failure = {});
    // Seconds must be finite and not negative (std::invalid_argument otherwise).
    void setLatency(std::string_view target, double seconds);

    struct KindSettings {
        bool fill = true;
        std::string failure = kDefaultFailure;
        double latency = kDefaultLatency;
        double playSeconds = 0;
    };
    struct UnitSettings {
        std::optional<bool> fill;
        std::optional<std::string> failure;
        std::optional<double> latency;
    };

  private:
    static std::size_t index(AdKind kind) { return static_cast<std::size_t>(kind); }
    template <class Apply>
    void applyTo(std::string_view target, Apply&& apply);

    std::array<KindSettings, std::size(kAllKinds)> kinds_;
    std::map<std::string, UnitSettings, std::less<>> units_;
    double startupLatency_ = kDefaultLatency;
    StartupReport adapters_;
};

}  // namespace engine::ads
