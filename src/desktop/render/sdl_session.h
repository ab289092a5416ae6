#pragma once

#include <memory>
#include <string>

namespace desktop {

// SDL's video, events and game controllers, and SDL2_ttf, for as long as the player runs.
class SdlSession {
  public:
    // nullptr with the reason when there is no display to open a window on.
    static std::unique_ptr<SdlSession> start(std::string* error);
    ~SdlSession();
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;

  private:
    struct Started {
        explicit Started() = default;
    };

  public:
    explicit SdlSession(Started) {}
};

}  // namespace desktop
