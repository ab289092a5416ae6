/*
 * Runs the windowed game from start to finish: picks a clock, builds the engine on it, loads the
 * scene list, opens the player, loads scene 0 and lets the player run. A failure on the way is
 * printed to stderr and ends in kExitUnreadable.
 */
#include "app/host/window_play.h"

#include <algorithm>
#include <iostream>

#include "app/host/exit_status.h"
#include "app/host/options.h"
#include "app/host/type_registration.h"
#include "desktop/player/desktop_player.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/scene/scene_manager.h"
#include "progress/scene_contract.h"

namespace app {

namespace {

int fail(const std::string& line) {
    std::cerr << "busgame: " << line << '\n';
    return kExitUnreadable;
}

desktop::PlayerSettings playerSettings(const Options& o) {
    desktop::PlayerSettings s;
    s.window.width = o.window.width;
    s.window.height = o.window.height;
    s.window.fullscreen = o.window.fullscreen;
    s.draw = o.window.draw;
    s.passTimes = o.window.passTimes;
    // Left unset in a normal run, so --frame-time has no effect on the window without
    // --fixed-frames.
    if (o.window.fixedFrames) s.fixedFrameTime = o.frameTime;
    s.maxSeconds = o.maxSeconds;
    s.screenshot = o.window.screenshot;
    s.screenshotAfter = o.window.after;
    s.inputs = o.window.inputs;
    s.shots = o.window.shots;
    // Shots may be given in any order. Those sharing a time keep their command-line order: b@2,
    // a@1, c@2 becomes a, b, c.
    std::stable_sort(s.shots.begin(), s.shots.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    s.menuScene = bus::scenes::kMainMenu;
    return s;
}

}  // namespace

int playInWindow(const Options& options) {
    // Both clocks are declared before the engine, which is given a reference to one, so they are
    // destroyed after it.
    engine::SystemClock wallClock;
    engine::ManualClock testClock;
    bool fixed = options.window.fixedFrames;
    const engine::Clock& clock = fixed ? static_cast<const engine::Clock&>(testClock) : wallClock;
    engine::Engine engine(clock, {options.dataDir, options.seed});
    engine.log().setForcedOn(options.verbose);
    registerAllTypes();
    auto& scenes = engine.system<engine::SceneManager>();
    std::string error;
    if (!scenes.setSceneList(options.scenes, &error)) return fail(error);
    // With fixed frames the player gets the very clock the engine reads; otherwise it gets null.
    auto player = desktop::DesktopPlayer::open(engine, fixed ? &testClock : nullptr, playerSettings(options),
                                               std::cerr, &error);
    if (!player) return fail(error);
    if (!scenes.loadSceneNow(0, &error)) return fail(error);
    int status = player->run(std::cout, std::cerr);
    // The world's sources stop through the mixer, which goes with the player.
    engine.shutdown();
    return status;
}

}  // namespace app
