/*
 * Sets up window, drawing, input and sound around an engine and drives it frame by frame to an
 * exit status. open builds the parts in the order they depend on each other and gives up with a
 * message at the first one the game cannot do without. The constructor then plugs input and view
 * into the engine as systems, and the destructor unplugs them before the parts die. run repeats
 * frame until it returns false and lets finish report; a host with its own loop makes those two
 * calls itself.
 */
#include "desktop/player/desktop_player.h"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "desktop/audio/clip_bank.h"
#include "desktop/audio/mixer_audio_backend.h"
#include "desktop/input/desktop_input.h"
#include "desktop/player/desktop_view.h"
#include "desktop/player/frame_pacer.h"
#include "desktop/player/frame_stats.h"
#include "desktop/render/font_locator.h"
#include "desktop/render/gl_window.h"
#include "desktop/render/png_file.h"
#include "desktop/render/problem_log.h"
#include "desktop/render/sdl_session.h"
#include "desktop/ui/ad_overlay.h"
#include "desktop/ui/load_error_screen.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/audio/audio_system.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/link_opener.h"
#include "platform/engine/scene/scene_manager.h"

namespace desktop {

namespace {

// A steady clock does not jump when the system time is set, so differences between two readings
// are never negative. It is separate from the engine's time, which may come from a test clock.
double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// Declared in the order they must come up, so they go down in reverse: the GL objects before the
// context, the context before SDL.
struct DesktopPlayer::Parts {
    std::unique_ptr<SdlSession> sdl;
    std::unique_ptr<GlWindow> window;
    std::unique_ptr<ProblemLog> problems;
    std::unique_ptr<AdOverlay> ads;
    std::unique_ptr<LoadErrorScreen> loadError;
    std::unique_ptr<FrameStats> stats;
    std::unique_ptr<DesktopInput> input;
    std::unique_ptr<DesktopView> view;
    // The mixer only reads the bank while playing; the chunks go while the device is still open.
    std::unique_ptr<MixerAudioBackend> mixer;
    std::unique_ptr<ClipBank> clips;
};

std::unique_ptr<DesktopPlayer> DesktopPlayer::open(engine::Engine& engine, engine::ManualClock* testClock,
                                                   PlayerSettings settings, std::ostream& problems,
                                                   std::string* error) {
    // Looked up before SDL starts, so a missing font ends the attempt before a window appears.
    auto font = FontLocator::find();
    if (!font) {
        *error = FontLocator::missingMessage();
        return nullptr;
    }
    auto parts = std::make_unique<Parts>();
    parts->sdl = SdlSession::start(error);
    // Returning early destroys the parts made so far, in reverse order of their declaration.
    if (!parts->sdl) return nullptr;
    parts->window = GlWindow::open(settings.window, error);
    if (!parts->window) return nullptr;
    parts->problems = std::make_unique<ProblemLog>(problems);
    parts->ads =
        std::make_unique<AdOverlay>(engine.system<engine::ads::SimulatedAdNetworkSystem>().network());
    parts->loadError =
        std::make_unique<LoadErrorScreen>(engine.system<engine::SceneManager>(), settings.menuScene);
    parts->stats = std::make_unique<FrameStats>();
    parts->input = std::make_unique<DesktopInput>(engine, *parts->window, *parts->ads, *parts->loadError);
    const engine::AssetCatalog& assets = engine.system<engine::SceneManager>().assets();
    try {
        // The view needs the window's GL context, so it comes after it. Only a std::runtime_error
        // becomes a message here; other exceptions pass through to the caller.
        parts->view =
            std::make_unique<DesktopView>(engine, *parts->window, assets, *parts->problems, *font,
                                          *parts->ads, *parts->loadError, *parts->input, *parts->stats);
    } catch (const std::runtime_error& e) {
        *error = e.what();
        return nullptr;
    }
    parts->view->setDrawing(settings.draw);
    parts->view->setPassTimes(settings.passTimes);
    parts->clips = std::make_unique<ClipBank>(assets, *parts->problems);
    std::string noAudio;
    // Sound is optional: without a device the mixer stays null, the reason is logged, and the
    // later steps that need it are skipped.
    parts->mixer = MixerAudioBackend::open(*parts->clips, &noAudio);
    if (!parts->mixer) parts->problems->report(noAudio + "; the game plays without sound");
    if (parts->mixer) parts->clips->prepare();
    if (!settings.inputs.empty())
        parts->input->setScript(std::make_unique<ScriptedInputs>(settings.inputs, parts->window->id()));
    // The constructor is public so that make_unique can reach it, but Made is private, which
    // leaves open as the way to create a player.
    return std::make_unique<DesktopPlayer>(Made{}, engine, testClock, std::move(settings), std::move(parts));
}

DesktopPlayer::DesktopPlayer(Made, engine::Engine& engine, engine::ManualClock* testClock,
                             PlayerSettings settings, std::unique_ptr<Parts> parts)
    : engine_(engine),
      testClock_(testClock),
      settings_(std::move(settings)),
      parts_(std::move(parts)),
      pacer_(wallSeconds()),
      frameStart_(wallSeconds()) {
    // The parts stay owned by this player, so the destructor has to take them out of the engine
    // again.
    engine_.addSystem(*parts_->input);
    engine_.addSystem(*parts_->view);
    if (parts_->mixer) engine_.system<engine::AudioSystem>().setBackend(parts_->mixer.get());
    engine_.system<engine::LinkOpener>().setMode(engine::LinkOpener::Mode::Spawn);
    engine_.system<engine::SceneManager>().setWaitForParsing(settings_.fixedFrameTime.has_value());
    engine_.time().setDisplayRefreshRate(parts_->window->refreshRate());
    // Vsync starts off. vsyncRate_ begins at -1, which matches no real frame rate, so the first
    // chooseVsync outside a test run makes the choice.
    parts_->window->setVsync(false);
}

DesktopPlayer::~DesktopPlayer() {
    // The sources still in the world stop through the backend as the world ends; it must be gone from
    // the engine first.
    engine_.system<engine::AudioSystem>().setBackend(nullptr);
    engine_.removeSystem(*parts_->view);
    engine_.removeSystem(*parts_->input);
}

void DesktopPlayer::chooseVsync() {
    if (testClock_) return;
    // Waiting for the display paces the loop best when the game wants the display's own rate.
    int rate = engine_.time().effectiveFrameRate();
    if (rate == vsyncRate_) return;
    vsyncRate_ = rate;
    int refresh = engine_.time().displayRefreshRate();
    // On a 60 Hz display a game at 60 gets vsync, and one at 30 does not and is left to the pacer.
    // A refresh rate of 0 also means no vsync.
    parts_->window->setVsync(refresh > 0 && rate == refresh);
}

int DesktopPlayer::run(std::ostream& out, std::ostream& err) {
    while (frame()) {
    }
    return finish(out, err);
}

bool DesktopPlayer::frame() {
    // The end conditions are tested before anything is stepped, so calling again after the end
    // changes nothing.
    if (engine_.quitRequested() || parts_->input->closeRequested() || ended_) return false;
    double host = engine_.time().unscaledTime();
    if (settings_.maxSeconds && host + 1e-9 >= *settings_.maxSeconds) return false;
    if (testClock_ && settings_.fixedFrameTime) testClock_->advance(*settings_.fixedFrameTime);
    // Input gets the time from before this step, while the screenshot checks below read the time
    // after it.
    parts_->input->setHostSeconds(host);
    engine_.step();
    bool shoot =
        !settings_.screenshot.empty() && engine_.time().unscaledTime() + 1e-9 >= settings_.screenshotAfter;
    // Pictures are taken after the step, which draws, and before the swap, after which GL no
    // longer guarantees the back buffer's contents.
    if (shoot) takeScreenshot(settings_.screenshot);
    // The shots must be sorted by time: the loop stops at the first one not yet due, even if a
    // later one is. Several due in the same frame all get the same picture.
    for (; nextShot_ < settings_.shots.size(); ++nextShot_) {
        const ScriptedShot& shot = settings_.shots[nextShot_];
        if (engine_.time().unscaledTime() + 1e-9 < shot.at) break;
        takeScreenshot(shot.file);
    }
    bool walkDone =
        settings_.screenshot.empty() && !settings_.shots.empty() && nextShot_ == settings_.shots.size();
    // How long the swap took shows whether the display really made the loop wait.
    double swapStart = wallSeconds();
    parts_->window->swap();
    double swapSeconds = wallSeconds() - swapStart;
    parts_->stats->addSwap(swapSeconds);
    chooseVsync();
    int rate = engine_.time().effectiveFrameRate();
    // A display that says it waits for its refresh but returns at once (a virtual one) paces
    // nothing: the pacer does it then.
    bool swapPaced = vsyncRate_ == engine_.time().displayRefreshRate() && swapSeconds > 0.25 / rate;
    // At 60 fps a swap longer than 0.25 / 60 s, about 4.2 ms, counts as a wait for the display;
    // one of 1 ms does not, and the pacer waits instead. With selfPaced off the host sets the
    // pace.
    if (!testClock_ && !swapPaced && settings_.selfPaced) pacer_.waitForNextFrame(rate);
    // Read after the wait, so the frame time includes it and the frames follow one another without
    // gaps.
    double now = wallSeconds();
    parts_->stats->add(now - frameStart_);
    frameStart_ = now;
    ended_ = shoot || walkDone;
    return !ended_;
}

int DesktopPlayer::finish(std::ostream& out, std::ostream& err) {
    report(out);
    int status = 0;
    if (const ScriptedInputs* script = parts_->input->script()) {
        for (const std::string& name : script->pending()) {
            err << "busgame: --press " << name << ": no live button of that name or path came up\n";
            status = 1;
        }
        for (const std::string& name : script->unknownKeys()) {
            err << "busgame: --key " << name << ": no key of that name\n";
            status = 1;
        }
    }
    // A failed screenshot outranks the script errors: both are printed, but the status is 2.
    if (screenshotErrors_.empty()) return status;
    err << screenshotErrors_;
    return 2;
}

void DesktopPlayer::takeScreenshot(const std::filesystem::path& file) {
    std::string error;
    // A failed write does not stop the run; its message is kept for finish.
    if (!PngFile::write(file, parts_->window->readPixels(), &error))
        screenshotErrors_ += "busgame: --screenshot " + error + "\n";
}

void DesktopPlayer::report(std::ostream& out) const {
    const FrameStats& s = *parts_->stats;
    // The mean is in seconds: 0.01667 prints as 16.67 ms and 60.0 fps. The test for a mean above 0
    // below avoids a division by zero when no frame was counted.
    double mean = s.mean();
    char line[256];
    std::snprintf(line, sizeof line,
                  "ran %zu frames, %.2f s of game time, scene %d; frame time mean %.2f ms, 99th percentile "
                  "%.2f ms, %.1f fps\n",
                  s.count(), engine_.time().time(), engine_.system<engine::SceneManager>().activeSceneIndex(),
                  mean * 1000.0, s.percentile(0.99) * 1000.0, mean > 0 ? 1.0 / mean : 0.0);
    out << line;
    if (settings_.draw && settings_.passTimes)
        out << "passes, mean ms: " << parts_->view->breakdown(true) << '\n';
}

}  // namespace desktop
