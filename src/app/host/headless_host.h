#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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
    // The window the player would see, for what fits on it: the reference canvas's own shape by default.
    int windowWidth = 1920;
    int windowHeight = 1080;
};

// The game without a window: a manual clock stepped by a fixed frame time, the game's types
// registered, scene 0 loaded. Scripts and plain runs drive it frame by frame. Background work that
// would finish by the wall clock (scene parsing, the analytics check) is waited for at the end of the
// frame that started it, so a run is the same every time.
class HeadlessHost {
  public:
    explicit HeadlessHost(HostSettings settings);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Reads the scene list and loads scene 0; false with one line saying what could not be read.
    bool start(std::string* error);
    // Ends the run as quitting the app does (to the background, preferences committed) and starts
    // again as a second launch would: a new engine on the same data folder with every run-wide object,
    // static and service made anew, at scene 0. Host time and frames go on counting.
    bool relaunch(std::string* error);

    // Where the log goes, kept across relaunches (see engine::Log::setSink and setTap).
    void setLogSink(engine::LogSink* sink);
    void setLogTap(engine::LogSink* tap);

    // One frame of host time; false, with nothing stepped, once the game has quit, the time limit is
    // reached or a scene failed to load (a run cannot go on from content that is not there).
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
    engine::Engine& engine() { return *engine_; }
    engine::SceneManager& scenes();
    const std::optional<std::string>& loadFailure();

    // Commits the preferences and ends the world; also done on destruction.
    void shutdown() { engine_->shutdown(); }

  private:
    void launch();
    bool timeIsUp() const;

    HostSettings settings_;
    engine::ManualClock clock_;
    std::unique_ptr<engine::Engine> engine_;
    engine::LogSink* logSink_ = nullptr;
    engine::LogSink* logTap_ = nullptr;
    double hostSeconds_ = 0;
    long frameCount_ = 0;
};

}  // namespace app
