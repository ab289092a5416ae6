/*
 * Shows an error box through SDL, with no parent window so that none need exist.
 */
#include "desktop/player/message_window.h"

#include <SDL.h>

namespace desktop {

void showMessageWindow(const std::string& title, const std::string& message) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

}  // namespace desktop
