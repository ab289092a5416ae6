#pragma once

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>

#include "desktop/player/frame_pacer.h"
#include "desktop/player/player_settings.h"

namespace engine {
class Engine;
class ManualClock;
}  // namespace engine

namespace desktop {

class AdOverlay;
class ClipBank;
class DesktopInput;
class DesktopView;
class FrameStats;
class MixerAudioBackend;
class ProblemLog;
class SdlSession;

// The game in a window: opens it and puts the player's input, drawing and sound into the engine, then
// runs frames until the game quits, the window closes, the time limit passes or the screenshot is
// taken. Made before the first scene loads, so the first scene's sounds already have somewhere to go.
class DesktopPlayer {
  public:
    // nullptr with one line saying why (no display, no font, no GL 3.3 context). With `testClock`
    // and a fixed frame time in the settings, frames are stepped on that clock.
    static std::unique_ptr<DesktopPlayer> open(engine::Engine& engine, engine::ManualClock* testClock,
                                               PlayerSettings settings, std::ostream& problems,
                                               std::string* error);
    ~DesktopPlayer();
    DesktopPlayer(const DesktopPlayer&) = delete;
    DesktopPlayer& operator=(const DesktopPlayer&) = delete;

    // The exit status: 0, or 1 when a scripted press never found its button, or 2 when the screenshot
    // could not be written. Prints a summary line of the run to `out`.
    int run(std::ostream& out, std::ostream& err);
    // One turn of that loop, for a host whose own loop calls it (a browser's animation frames): false,
    // with nothing stepped, once the run is over.
    bool frame();
    // The end of the run: its summary line and exit status, as `run` gives them.
    int finish(std::ostream& out, std::ostream& err);

  private:
    struct Parts;
    struct Made {
        explicit Made() = default;
    };

  public:
    DesktopPlayer(Made, engine::Engine& engine, engine::ManualClock* testClock, PlayerSettings settings,
                  std::unique_ptr<Parts> parts);

  private:
    void takeScreenshot(const std::filesystem::path& file);
    void chooseVsync();
    void report(std::ostream& out) const;

    engine::Engine& engine_;
    engine::ManualClock* testClock_;
    PlayerSettings settings_;
    std::unique_ptr<Parts> parts_;
    int vsyncRate_ = -1;
    FramePacer pacer_;
    double frameStart_;
    std::size_t nextShot_ = 0;
    bool ended_ = false;            // The screenshot or the last of the shots was taken.
    std::string screenshotErrors_;  // One line for each screenshot that could not be written.
};

}  // namespace desktop
