#include "web/web_game.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/host/type_registration.h"
#include "desktop/player/desktop_player.h"
#include "platform/engine/core/link_opener.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "web/web_page.h"
#include "web/web_storage.h"

namespace web {

WebGame::WebGame(const Settings& settings)
    : settings_(settings), engine_(clock_, {settings.dataDir, settings.seed}) {}

WebGame::~WebGame() {
    player_.reset();
    engine_.shutdown();
    WebStorage::flush();
}

bool WebGame::start(std::string* error) {
    app::registerAllTypes();
    auto& scenes = engine_.system<engine::SceneManager>();
    if (!scenes.setSceneList(settings_.contentDir + "/scenes.txt", error)) return false;
    desktop::PlayerSettings player;
    // The page's style sizes the canvas; the window follows it.
    player.window.width = 1280;
    player.window.height = 720;
    player.selfPaced = false;
    player_ = desktop::DesktopPlayer::open(engine_, nullptr, player, std::cerr, error);
    if (!player_) return false;
    engine_.system<engine::LinkOpener>().setHandOff(WebPage::openLink);
    return scenes.loadSceneNow(0, error);
}

bool WebGame::frame() {
    bool going = player_->frame();
    ++frames_;
    followFrameRate();
    saveIfChanged();
    return going;
}

// The browser paces the loop by its display's refreshes (taken as 60 Hz, as the desktop takes a display
// that does not say): every refresh for 60 frames a second, every second one for 30. The player's own
// choice (a swap interval of 0 when the rate is not the display's) would run frames back to back and
// starve the page.
void WebGame::followFrameRate() {
    int rate = std::max(engine_.time().effectiveFrameRate(), 1);
    int interval = std::max(1, static_cast<int>(std::lround(60.0 / rate)));
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

void WebGame::saveIfChanged() {
    std::uint64_t commits = engine_.preferences().savedCommits();
    if (commits == savedCommits_) return;
    savedCommits_ = commits;
    WebStorage::flush();
}

void WebGame::setPageHidden(bool hidden) {
    if (hidden) {
        if (engine_.applicationPaused()) return;
        pausedByPage_ = true;
        engine_.setApplicationPaused(true);
        // A hidden page may never run again: what the pause committed goes to storage now.
        saveIfChanged();
        return;
    }
    // A full-screen ad keeps the game paused behind it when the page comes back.
    if (!pausedByPage_) return;
    pausedByPage_ = false;
    engine_.setApplicationPaused(false);
}

}  // namespace web
