#pragma once

namespace app {

class Options;

// Plays the game in a window until it quits or the window closes; the exit status.
int playInWindow(const Options& options);

}  // namespace app
