/*
 * Plays the level scene one tap at a time. Each step first resets the per-level state if the level
 * was replaced, then, once the tap gap is over, tries the panels, the skip button and the door
 * buttons in that order, stopping at the first that answers. An attempt that taps nothing starts
 * no gap, so the next step tries again. Starts and completions are reported in career mode only.
 */
#include "app/autoplay/level_navigator.h"

#include "app/host/run_report.h"
#include "level/game_play_info.h"
#include "level/time_system.h"
#include "platform/engine/core/engine.h"
#include "progress/data_storage.h"

namespace app {

namespace {

constexpr const char* kDialogues = "Canvas/Dialogues/";

}  // namespace

LevelNavigator::LevelNavigator(engine::Engine& engine, RunReport& report)
    : engine_(engine), report_(report), finger_(engine.world()) {}

int LevelNavigator::currentLevel() const {
    const bus::DataStorage* storage = bus::DataStorage::instance.get();
    return storage ? storage->current_level : -1;
}

bool LevelNavigator::inCareer() const {
    const bus::DataStorage* storage = bus::DataStorage::instance.get();
    return storage && storage->current_mode == 0;
}

// Written into one buffer: the panels are looked for every frame, and a new string for each path was a
// tenth of the navigator's time.
std::string_view LevelNavigator::in(const char* panel, const char* button) {
    path_.assign(kDialogues).append(panel);
    if (button) path_.append("/").append(button);
    return path_;
}

void LevelNavigator::step(double now) {
    noticeNewLevel(now);
    // Done before the gap test, so a revive panel that closes and reopens between two taps still
    // counts as a new one.
    if (!finger_.shown(in("Revive"))) reviveCounted_ = false;
    if (now < nextTapAt_) return;
    if (act(now)) nextTapAt_ = now + kTapGap;
}

void LevelNavigator::noticeNewLevel(double now) {
    const void* level = bus::GamePlayInfo::instance.get();
    if (level == level_) return;
    level_ = level;
    reported_ = false;
    revives_ = 0;
    // The gap starts anew here, which leaves a fresh level untouched for its first 0.5 s.
    nextTapAt_ = now + kTapGap;
    if (level && inCareer()) report_.levelStarted(currentLevel(), now);
}

bool LevelNavigator::act(double now) {
    return panels(now) || finger_.tap("Canvas/Skip") || taskButtons();
}

// The rating prompt sits over the level-complete panel, so it is answered first.
bool LevelNavigator::panels(double now) {
    return dialogue("RateUs", "Dismiss") || endOfLevel("Complete", "Next", now) ||
           endOfLevel("LastLevel", "Home", now) || revive() || dialogue("Failed", "Restart") ||
           dialogue("Objective", "ObjectiveOk") || dialogue("Pause", "Resume") ||
           dialogue("Help", "HelpCancel");
}

bool LevelNavigator::dialogue(const char* panel, const char* button) {
    // The first path is used up before the second call to in overwrites the shared buffer. A panel
    // whose button takes no input gives false, and the search moves on.
    return finger_.shown(in(panel)) && finger_.tap(in(panel, button));
}

bool LevelNavigator::endOfLevel(const char* panel, const char* button, double now) {
    if (!finger_.shown(in(panel))) return false;
    // Set before the tap, so that if the button has to be tapped again on a later step, the level
    // is not reported twice.
    if (!reported_ && inCareer()) {
        reported_ = true;
        const auto* timer = bus::GamePlayInfo::entry(&bus::GamePlayInfo::time_manager);
        report_.levelCompleted(currentLevel(), timer ? bus::TimeSystem::timeText(timer->total_time) : "?",
                               timer ? timer->medals : 0, now);
    }
    if (std::string(panel) == "LastLevel") careerEnded_ = true;
    return finger_.tap(in(panel, button));
}

bool LevelNavigator::revive() {
    if (!finger_.shown(in("Revive"))) return false;
    // With three revives counted, the fourth revive panel of the same level is cancelled instead.
    if (revives_ >= kMostRevives) return finger_.tap(in("Revive", "CancelVideo"));
    if (!finger_.tap(in("Revive", "WatchVideo"))) return false;
    // Further taps on the same showing of the panel pass by here without counting.
    if (!reviveCounted_) {
        report_.revived();
        ++revives_;
    }
    reviveCounted_ = true;
    return true;
}

bool LevelNavigator::taskButtons() {
    return finger_.tap("Canvas/TaskButtons/OpenDoors") || finger_.tap("Canvas/TaskButtons/CloseDoors");
}

}  // namespace app
