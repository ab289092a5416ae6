#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"

namespace engine {
class SceneManager;
}

namespace app {

struct HostSettings {
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::filesystem::path dataDir;  // Empty: preferences in memory only.
    std::filesystem::path sceneList;
    std::optional<double> maxSeconds;
    bool verbose = false;
};

// The game without a window: a manual clock stepped by a fixed frame time, the game's types
// registered, scene 0 loaded. Scripts and plain runs drive it frame by frame.
class HeadlessHost {
  public:
    explicit HeadlessHost(HostSettings settings);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Reads the scene list and loads scene 0; false with one line saying what could not be read.
    bool start(std::string* error);

    // One frame of host time; false, with nothing stepped, once the game has quit or the time limit
    // is reached.
    bool frame();
    int frames(int count);  // The number actually run.
    // Frames until at least `seconds` more of host time have passed.
    int runFor(double seconds);
    // Until the game quits or the time limit is reached.
    int run();
    bool stopped() const;

    // Time spent away from the game: the clocks move, no frame runs.
    void advanceClock(double seconds) { clock_.advance(seconds); }

    double hostSeconds() const { return hostSeconds_; }
    long frameCount() const { return frameCount_; }
    const HostSettings& settings() const { return settings_; }
    engine::Engine& engine() { return engine_; }
    engine::SceneManager& scenes();

    // Commits the preferences and ends the world; also done on destruction.
    void shutdown() { engine_.shutdown(); }

  private:
    bool timeIsUp() const;

    HostSettings settings_;
    engine::ManualClock clock_;
    engine::Engine engine_;
    double hostSeconds_ = 0;
    long frameCount_ = 0;
};

}  // namespace app
