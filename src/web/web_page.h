#pragma once

#include <string>

namespace web {

class WebGame;

// The page around the game: its lifecycle (hidden, shown, closed) as the app's, and what the page shows
// before and after the game runs.
class WebPage {
  public:
    // From now on a hidden or closed page pauses `game` and saves; a page shown again resumes it.
    static void listen(WebGame& game);
    // Opens a link that the game's opener accepted in a new tab.
    static bool openLink(const std::string& url);
    static void showStarted();
    static void showFailure(const std::string& error);
    static void showEnded();
};

}  // namespace web
