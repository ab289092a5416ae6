#include "desktop/render/sdl_session.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string_view>

namespace desktop {

std::unique_ptr<SdlSession> SdlSession::start(std::string* error) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A touch screen's fingers arrive as touches only; the mouse is the one finger of its own.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        *error = std::string("cannot open a window (") + SDL_GetError() + "); run with --headless";
        return nullptr;
    }
    // Without a display SDL falls back to drawing nowhere; a player would get a window nobody sees.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((!asked || !*asked) && (driver == "offscreen" || driver == "dummy" || driver == "evdev")) {
        *error =
            "cannot open a window: there is no display (DISPLAY and WAYLAND_DISPLAY are unset); run with "
            "--headless";
        SDL_Quit();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        *error = std::string("cannot start SDL2_ttf: ") + TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    return std::make_unique<SdlSession>(Started{});
}

SdlSession::~SdlSession() {
    TTF_Quit();
    SDL_Quit();
}

}  // namespace desktop
