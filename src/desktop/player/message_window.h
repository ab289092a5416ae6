#pragma once

#include <string>

namespace desktop {

// A window with one message and an OK button, for a player who started the game from a menu and would
// never see stderr. Returns when it is closed, at once where no display can show it.
void showMessageWindow(const std::string& title, const std::string& message);

}  // namespace desktop
