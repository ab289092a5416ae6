#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "platform/engine/core/ref.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

namespace app {

class HeadlessHost;

// A careless player beside the autopilot: now and then it taps whatever button is on screen where a
// finger lands, holds a pedal for a moment, turns the ad network's answers for one kind of ad
// (fill, failure, latency), or sends the app to the background and back. Moves are sparse, so the
// autopilot still gets its levels done. It never taps a button that would end the run or leave the
// career. Seeded, so a run can be repeated.
class MonkeyPlayer {
  public:
    static constexpr double kShortestGap = 2;  // s of host time between two moves
    static constexpr double kLongestGap = 8;
    static constexpr double kLongestHold = 2;         // s a pedal stays down
    static constexpr double kLongestBackground = 20;  // s away from the game
    static constexpr double kLongestAdLatency = 4;
    static constexpr double kFillChance = 0.7;
    static constexpr double kCloseAdEarlyChance = 0.25;

    struct Tally {
        int presses = 0;
        int pedalHolds = 0;
        int adAnswers = 0;
        int pauses = 0;
        int adsClosedEarly = 0;
    };

    MonkeyPlayer(HeadlessHost& host, std::uint64_t seed);

    // After each frame. True while a pedal of its own is down, so the autopilot keeps its feet off.
    bool step(double now);
    // Asked when a full-screen ad is on screen: close it early rather than sit through it.
    bool closesAdEarly();
    const Tally& tally() const { return tally_; }

    // Whether a tap on `button` could end the run or leave the career (quitting, free drive).
    static bool offLimits(const engine::Button& button);

  private:
    void move(double now);
    void tapSomewhere();
    void holdPedal(double now);
    void answerAds();
    void goToBackground();
    void releasePedal();
    engine::SceneObject* shownSchemePanel() const;
    std::size_t pick(std::size_t count);
    double uniform(double from, double to);
    bool chance(double p) { return uniform(0, 1) < p; }

    HeadlessHost& host_;
    std::mt19937_64 random_;
    double nextMoveAt_ = kLongestGap;
    engine::Ref<engine::Button> held_;
    double releaseAt_ = 0;
    Tally tally_;
};

}  // namespace app
