#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"

namespace desktop {
class DesktopPlayer;
}

namespace web {

// The game in a browser tab: the desktop player's window, input, drawing and sound on the page's
// canvas, stepped once per animation frame, with the data folder in the browser's storage.
class WebGame {
  public:
    struct Settings {
        std::string contentDir = "/content";
        std::string dataDir = "/data";
        std::uint64_t seed = 1;
    };

    explicit WebGame(const Settings& settings);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // Opens the player and loads the first scene; false with the reason.
    bool start(std::string* error);
    // One animation frame; false once the game has ended.
    bool frame();
    // The page was hidden or shown again: the app goes to the background and comes back.
    void setPageHidden(bool hidden);
    engine::Engine& engine() { return engine_; }
    long frames() const { return frames_; }

  private:
    void saveIfChanged();
    void followFrameRate();

    Settings settings_;
    engine::SystemClock clock_;
    engine::Engine engine_;
    std::unique_ptr<desktop::DesktopPlayer> player_;
    std::uint64_t savedCommits_ = 0;
    bool pausedByPage_ = false;
    long frames_ = 0;
};

}  // namespace web
