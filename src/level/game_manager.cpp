/*
 * Carries a level from its setup to its end. At creation it picks the career level's root or the
 * free drive setup from the stored mode; after that, button names arrive in ControlsHandling,
 * which sets the time scale and runs the matching command. Panels that hold the game open through
 * ActivePanel, which stops the bus, sound and countdown first and settles the outcome when the
 * level is over; pause, help and rating panels go straight to setPanel and skip all that. Sound,
 * timer and vehicle come from GamePlayInfo at each use, and a missing one is passed over.
 */
#include "level/game_manager.h"

#include "ads/ads_manager_wrapper.h"
#include "frontend/analytics_initialization.h"
#include "level/game_play_info.h"
#include "level/time_system.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/link_opener.h"
#include "platform/engine/core/log.h"
#include "platform/engine/scene/scene_manager.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/scene_contract.h"
#include "progress/scene_data.h"
#include "vehicle/sound_manager.h"
#include "vehicle/vehicle_control.h"

namespace bus {

namespace {

// The only levels that ask the player for a rating.
bool asksForRating(int level) {
    // Levels count from 0, so these are the third and the seventh.
    return level == 2 || level == 6;
}

// The level scene comes two after level selection in the scene list.
constexpr int kScenesBackToLevelSelection = 2;

}  // namespace

// ControlsHandling compares the button's name with these exactly, case included. "WatchVideo"
// leads to WatchVideoCommand, which logs the press, and not to the public WatchVideo op.
const GameManager::Command GameManager::kCommands[] = {
    {"Home", &GameManager::Home},
    {"Pause", &GameManager::Pause},
    {"Restart", &GameManager::Restart},
    {"Rate", &GameManager::Rate},
    {"Dismiss", &GameManager::Dismiss},
    {"Next", &GameManager::Next},
    {"WatchVideo", &GameManager::WatchVideoCommand},
    {"Help", &GameManager::Help},
    {"HelpCancel", &GameManager::HelpCancel},
    {"CancelVideo", &GameManager::CancelVideo},
    {"Ok", &GameManager::Ok},
    {"ObjectiveOk", &GameManager::ObjectiveOk},
    {"Resume", &GameManager::Resume},
};

void GameManager::describe(engine::TypeBuilder<GameManager>& t) {
    t.name("GameManager")
        .field("generic_controls", &GameManager::generic_controls)
        .field("vehicle_controls", &GameManager::vehicle_controls)
        .field("single_control_UI", &GameManager::single_control_UI)
        .field("dual_control_UI", &GameManager::dual_control_UI)
        .field("task_buttons", &GameManager::task_buttons)
        .field("dialogues", &GameManager::dialogues)
        .field("levels", &GameManager::levels)
        .field("rate_link", &GameManager::rate_link)
        .field("career_objective", &GameManager::career_objective)
        .field("free_drive_objective", &GameManager::free_drive_objective)
        .op("ActivePanel", &GameManager::ActivePanel)
        .op("DeactivePanel", &GameManager::DeactivePanel)
        .op("GenericControls", &GameManager::GenericControls)
        .op("VehicleControls", &GameManager::VehicleControls)
        .op("SingleControlUI", &GameManager::SingleControlUI)
        .op("DualControlUI", &GameManager::DualControlUI)
        .op("RewardedPanel", &GameManager::RewardedPanel)
        .op("WatchVideo", &GameManager::WatchVideo)
        .op("VideoComplete", &GameManager::VideoComplete)
        .op("FailureToShow", &GameManager::FailureToShow)
        .op("ControlsHandling", &GameManager::ControlsHandling);
}

// Free drive leaves the level roots as the scene has them and hides the career-only control and text.
void GameManager::awake() {
    // Without storage neither the mode nor the level is known, so the scene stays as it was saved.
    DataStorage* storage = levelStorage(*this);
    if (!storage) return;
    // Mode 0 is career; any other value counts as free drive.
    const bool freeDrive = storage->current_mode != 0;
    if (career_objective) career_objective->setActive(!freeDrive);
    if (free_drive_objective) free_drive_objective->setActive(freeDrive);
    if (freeDrive) {
        setChildActive(generic_controls, "generic_controls", 1, false);
        return;
    }
    activateChosenLevel(storage->current_level);
}

// The loop goes on after a match because the other roots must be switched off too. With ten roots,
// level 2 leaves only levels[2] active, while level 12 switches all ten off and logs the error. An
// empty entry at the chosen index also counts as not found.
void GameManager::activateChosenLevel(int level) {
    bool found = false;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        engine::SceneObject* root = levels[i].get();
        if (!root) continue;
        const bool chosen = static_cast<int>(i) == level;
        root->setActive(chosen);
        if (chosen) log().info("Level " + root->name());
        found = found || chosen;
    }
    if (!found)
        log().error(object().path() + ": GameManager.levels has no root for level " + std::to_string(level));
}

void GameManager::start() {
    log().info("Start");
}
void GameManager::onEnable() {
    log().info("Enable");
}
void GameManager::onDisable() {
    log().info("Disable");
}

// The panel that opens may differ from the one asked for: value 3 on level 9, when that is also
// the furthest level reached, opens panel 4. Progress is therefore settled before setPanel.
void GameManager::ActivePanel(int value) {
    stopBus(true);
    GameResumeHandling(false);
    const int panel = endOfLevel(value);
    setPanel(panel, true);
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowRewardedInterStitialHandler();
}

// The fail and complete panels end the level: jingle, rating prompt, banner and, on completion, the
// progress. Returns the panel to open.
int GameManager::endOfLevel(int value) {
    // Other panels, such as the revive panel, only interrupt the level and pass through unchanged.
    if (value != kFailedPanel && value != kCompletePanel) return value;
    auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager);
    if (value == kFailedPanel && sound) sound->LevelFail();
    DataStorage* storage = levelStorage(*this);
    if (storage) offerRating(*storage);
    showRectBanner();
    // With no storage the complete panel still opens, but no progress, jingle, event or medal goes
    // with it.
    if (value == kFailedPanel || !storage) return value;
    return recordCompletion(*storage);
}

// The prompt opens in addition to the end panel, not in its place. A stored rating of 1, written
// by Rate, keeps it from coming back.
void GameManager::offerRating(const DataStorage& storage) {
    if (asksForRating(storage.current_level) && storage.Rating() != 1) setPanel(kRateUsPanel, true);
}

// Completing the furthest level reached unlocks the next one; the last level has none to unlock and
// gets its own panel.
int GameManager::recordCompletion(DataStorage& storage) {
    const int level = storage.current_level;
    int panel = kCompletePanel;
    // With Level() at 5, finishing level 5 raises it to 6, while replaying level 3 leaves it at 5,
    // so a replay never unlocks anything. On level 9 the value stays 9, so finishing it again
    // shows the last-level panel again.
    if (level == storage.Level()) {
        if (level != kLastCareerLevel) {
            storage.Level(storage.Level() + 1);
        } else {
            panel = kLastLevelPanel;
        }
    }
    if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) sound->LevelComplete();
    logLevelEvent("complete");
    if (auto* timer = GamePlayInfo::entry(&GamePlayInfo::time_manager)) {
        timer->GameOverTime();
        timer->MedalShow();
    }
    return panel;
}

// Only hides the panel; callers that want play to go on must also call GameResumeHandling, and
// stopBus(false) if the bus was stopped.
void GameManager::DeactivePanel(int value) {
    setPanel(value, false);
}

// The music source is muted during play and audible while a panel holds the game, for the jingles.
void GameManager::GameResumeHandling(bool value) {
    if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) {
        sound->SoundHandling(value);
        if (!sound->audio_source.empty() && sound->audio_source[0]) sound->audio_source[0]->setMute(value);
    }
    setCountdownRunning(value);
}

// value only shows or hides the group. The call itself marks the start of play: it starts the
// countdown and sets game_start.
void GameManager::GenericControls(bool value) {
    if (generic_controls) generic_controls->setActive(value);
    setCountdownRunning(true);
    if (GamePlayInfo* info = GamePlayInfo::instance.get()) info->game_start = true;
}

void GameManager::VehicleControls(bool value) {
    if (vehicle_controls) vehicle_controls->setActive(value);
}
void GameManager::SingleControlUI(bool value) {
    if (single_control_UI) single_control_UI->setActive(value);
}
void GameManager::DualControlUI(bool value) {
    if (dual_control_UI) dual_control_UI->setActive(value);
}

// index is the button's child position under task_buttons: 0 opens the doors and 1 closes them, as
// in DoorsAnimation's constants.
void GameManager::DoorsBtn(int index, bool value) {
    if (engine::SceneObject* button = setChildActive(task_buttons, "task_buttons", index, value)) {
        log().error("Door-Btn_Child" + button->name());
    }
}

void GameManager::RewardedPanel() {
    ActivePanel(kRevivePanel);
}

// The reward comes in a later frame, when this level may be gone.
void GameManager::WatchVideo() {
    if (auto* ads = AdsManagerWrapper::Instance.get()) {
        // The callback holds a reference it can test, not a bare this, so a reward that arrives
        // after the level was unloaded does nothing.
        engine::Ref<GameManager> self = *this;
        ads->ShowRewardedVideo([self] {
            if (self) self->onRewardedVideoCompleted();
        });
    }
}

void GameManager::onRewardedVideoCompleted() {
    VideoComplete();
}

// Revives have no limit: every time-up offers the video again.
void GameManager::VideoComplete() {
    DeactivePanel(kRevivePanel);
    if (auto* timer = GamePlayInfo::entry(&GamePlayInfo::time_manager)) timer->ResetTime(kReviveSeconds);
    stopBus(false);
    GameResumeHandling(true);
}

// Going through ActivePanel makes this a full level failure, with jingle, possible rating prompt
// and banner.
void GameManager::FailureToShow() {
    DeactivePanel(kRevivePanel);
    ActivePanel(kFailedPanel);
}

// Only "Pause" and "Help" stop game time; any other button, known or not, lets it run.
void GameManager::ControlsHandling(std::string name) {
    if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) sound->ButtonPress();
    // Set before the command runs, so Home, Restart and Next, when pressed from the paused game,
    // put the scale back to 1 before they load a scene.
    engine().time().setTimeScale(name == "Pause" || name == "Help" ? 0.0f : 1.0f);
    for (const Command& command : kCommands) {
        if (command.name == name) {
            (this->*command.run)();
            return;
        }
    }
}

// A scene load waits for the end of the frame, so the steps after it still run here.
void GameManager::Home() {
    engine().system<engine::SceneManager>().loadScene(scenes::kLoading);  // on to the main menu
    hideRectBanner();
    logEvent("CoahHome");
}

// The bus stands still only because ControlsHandling has already set the time scale to 0; this
// method does not stop its input as ActivePanel does.
void GameManager::Pause() {
    setPanel(kPausePanel, true);
    setCountdownRunning(false);
    if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) sound->SoundHandling(false);
    showRectBanner();
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
}

// Reloads the active scene with current_level untouched, so awake activates the same level again.
void GameManager::Restart() {
    auto& scenes = engine().system<engine::SceneManager>();
    scenes.loadScene(scenes.activeSceneIndex());
    hideRectBanner();
    logEvent("CoahRestart");
}

void GameManager::Rate() {
    engine().system<engine::LinkOpener>().open(rate_link);
    // Stored as soon as the link is opened, whatever the player then does there.
    if (DataStorage* storage = levelStorage(*this)) storage->Rating(1);
    setPanel(kRateUsPanel, false);
}

// Leaves the stored rating alone, so the prompt returns the next time level 2 or 6 ends.
void GameManager::Dismiss() {
    setPanel(kRateUsPanel, false);
}

// The level is raised before the event is logged, so the event names the level about to begin:
// after level 2, current_level is 3 and the event is "CareerLevel4start". Without storage the
// scene still changes, but no event is sent.
void GameManager::Next() {
    DataStorage* storage = levelStorage(*this);
    if (storage) storage->current_level += 1;
    engine().system<engine::SceneManager>().loadSceneRelative(-kScenesBackToLevelSelection);
    logLevelEvent("start");
    hideRectBanner();
}

void GameManager::WatchVideoCommand() {
    logLevelEvent("watchVideo");
    WatchVideo();
}

// Help leaves the countdown flag alone; it relies on the time scale of 0, which "HelpCancel" sets
// back to 1 on its way through ControlsHandling.
void GameManager::Help() {
    setPanel(kHelpPanel, true);
}
void GameManager::HelpCancel() {
    setPanel(kHelpPanel, false);
}

// Declining the revive ends the level just as FailureToShow does, with an event logged first.
void GameManager::CancelVideo() {
    logLevelEvent("Fail");
    DeactivePanel(kRevivePanel);
    ActivePanel(kFailedPanel);
}

// Time is still up, so the next countdown step offers the revive again.
void GameManager::Ok() {
    DeactivePanel(kFailedPanel);
    GameResumeHandling(true);
}

// Closing the objectives is what sets sound and countdown going, through the same call that
// resumes play after a panel.
void GameManager::ObjectiveOk() {
    setPanel(kObjectivePanel, false);
    GameResumeHandling(true);
}

// Pause never froze the bus or touched the music, so resuming leaves both alone.
void GameManager::Resume() {
    hideRectBanner();
    setPanel(kPausePanel, false);
    setCountdownRunning(true);
    if (auto* sound = GamePlayInfo::entry(&GamePlayInfo::sound_manager)) sound->SoundHandling(true);
    logEvent("CoahResume");
}

// The bare switch, with no effect on bus, sound or countdown. index is one of the panel constants,
// which must match the order of the children under dialogues.
void GameManager::setPanel(int index, bool open) {
    setChildActive(dialogues, "dialogues", index, open);
}

// Returns the child it switched, or null when there is none, so a caller such as DoorsBtn can tell
// whether the button was found.
engine::SceneObject* GameManager::setChildActive(const engine::Ref<engine::SceneObject>& holder,
                                                 const char* field, int index, bool active) {
    engine::SceneObject* child = scene_data::childOf(*this, holder.get(), index, field);
    if (child) child->setActive(active);
    return child;
}

// Only flips the timer's flag; the time left is changed by ResetTime alone in this class.
void GameManager::setCountdownRunning(bool running) {
    if (auto* timer = GamePlayInfo::entry(&GamePlayInfo::time_manager)) timer->check = running;
}

void GameManager::stopBus(bool stop) {
    if (auto* vehicle = GamePlayInfo::entry(&GamePlayInfo::vehicle_control)) vehicle->StopInput(stop);
}

void GameManager::showRectBanner() {
    if (auto* ads = AdsManagerWrapper::Instance.get()) {
        ads->ShowRectBanner(engine::ads::BannerPlacement::BottomLeft, engine::ads::BannerFormat::rectangle());
    }
}

void GameManager::hideRectBanner() {
    if (auto* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
}

// Events name a career level by its number counted from 1: "CareerLevel3complete" for level 2.
void GameManager::logLevelEvent(std::string_view what) {
    // The stored level is read at the moment of the call, so a caller that changes current_level
    // decides by its order which level is named.
    DataStorage* storage = levelStorage(*this);
    if (!storage) return;
    logEvent("CareerLevel" + std::to_string(storage->current_level + 1) + std::string(what));
}

void GameManager::logEvent(const std::string& name) {
    if (auto* analytics = AnalyticsInitialization::instance.get()) analytics->LogEvent(name);
}

}  // namespace bus
