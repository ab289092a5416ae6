#pragma once

#include "app/autoplay/finger.h"

namespace engine {
class Engine;
}

namespace app {

// Finds the way through the screens before the level: the consent, the main menu, the store (where it
// earns coins with videos and buys the next bus, or takes the bus it has when no video is to be had),
// mode, level and control selection. One tap at a time, with a pause between taps as a player leaves one.
class ScreenNavigator {
  public:
    static constexpr double kTapGap = 0.6;
    static constexpr int kFirstDualLevel = 2;
    // Longer than a load through every rewarded unit id at the slowest network answer.
    static constexpr double kVideoPatience = 20;

    explicit ScreenNavigator(engine::Engine& engine);

    // Career until it is complete, then free drive.
    void wantFreeDrive() { freeDrive_ = true; }
    // Level selection picks this level instead of the furthest one reached.
    void chooseLevel(int level) { chosenLevel_ = level; }
    void step(int scene, double now);

  private:
    bool act(int scene, double now);
    bool consent();
    bool mainMenu();
    bool store(double now);
    bool earnOrBuy();
    bool owned(int bus) const;
    bool videoToBeHad(double now);
    bool mode();
    bool levelSelection();
    bool controlSelection();
    int furthestLevel() const;
    int coins() const;

    engine::Engine& engine_;
    Finger finger_;
    bool freeDrive_ = false;
    int chosenLevel_ = -1;
    bool modeChosen_ = false;
    bool levelChosen_ = false;
    int lastScene_ = -1;
    double nextTapAt_ = 0;
    double videoSeenAt_ = 0;
};

}  // namespace app
