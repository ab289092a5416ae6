#pragma once

#include <string>
#include <string_view>

#include "app/autoplay/finger.h"

namespace engine {
class Engine;
}

namespace app {

class RunReport;

// The player's taps inside the level scene: the fly-through skip, the doors at each stop, and the
// panels (revive by video, rating, level complete, on to the next level). It tells the report when a
// level starts and ends.
class LevelNavigator {
  public:
    static constexpr double kTapGap = 0.5;
    // A bus that cannot get free in this many extra minutes will not: the level is started again.
    static constexpr int kMostRevives = 3;

    LevelNavigator(engine::Engine& engine, RunReport& report);

    void step(double now);
    // True once the last level's panel has been seen: the career is over.
    bool careerEnded() const { return careerEnded_; }
    bool inCareer() const;

  private:
    bool act(double now);
    bool panels(double now);
    bool endOfLevel(const char* panel, const char* button, double now);
    bool dialogue(const char* panel, const char* button);
    bool revive();
    bool taskButtons();
    // The path of a panel, or of a button on it; good until the next call.
    std::string_view in(const char* panel, const char* button = nullptr);
    void noticeNewLevel(double now);
    int currentLevel() const;

    engine::Engine& engine_;
    RunReport& report_;
    Finger finger_;
    const void* level_ = nullptr;  // The level scene's registry, which a restart or a next level replaces.
    bool reported_ = false;
    bool reviveCounted_ = false;
    int revives_ = 0;  // One revive per time-up, however many taps its video takes.
    bool careerEnded_ = false;
    double nextTapAt_ = 0;
    std::string path_;
};

}  // namespace app
