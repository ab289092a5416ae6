/*
 * Draws a strip of level buttons from the stored progress and moves one selection along it. start
 * collects the buttons, takes level_range from the preferences and paints the strip; LevelSelect
 * then moves current_level, or asks for a rewarded video when the first closed level is pressed.
 * The video's callback passes through onRewardedVideoCompleted to VideoComplete, which stores the
 * new level and selects it. Select finally copies current_level into the shared DataStorage, where
 * the control screen reads it.
 */
#include "frontend/level_selection.h"

#include <algorithm>

#include "ads/ads_manager_wrapper.h"
#include "frontend/plugins_initialization.h"
#include "frontend/screen_support.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"
#include "progress/preference_keys.h"

namespace bus {

namespace {

// Held in current_level while the last pressed button was not an open level; Select then does
// nothing.
constexpr int kNoLevel = -1;

}  // namespace

// Scene values given for level, dote, level_range and current_level do not survive start, which
// works out all four again.
void LevelSelection::describe(engine::TypeBuilder<LevelSelection>& t) {
    t.name("LevelSelection")
        .field("levels", &LevelSelection::levels)
        .field("dotes", &LevelSelection::dotes)
        .field("level", &LevelSelection::level)
        .field("dote", &LevelSelection::dote)
        .field("pressed_level", &LevelSelection::pressed_level)
        .field("unpressed_level", &LevelSelection::unpressed_level)
        .field("green_dote", &LevelSelection::green_dote)
        .field("black_dote", &LevelSelection::black_dote)
        .field("panel", &LevelSelection::panel)
        .field("yellow_star", &LevelSelection::yellow_star)
        .field("audio_source", &LevelSelection::audio_source)
        .field("button_press_clip", &LevelSelection::button_press_clip)
        .field("level_range", &LevelSelection::level_range)
        .field("current_level", &LevelSelection::current_level)
        .op("ControlsHandling", &LevelSelection::ControlsHandling)
        .op("LevelSelect", &LevelSelection::LevelSelect)
        .op("LevelUpdate", &LevelSelection::LevelUpdate)
        .op("VideoComplete", &LevelSelection::VideoComplete)
        .op("onRewardedVideoCompleted", &LevelSelection::onRewardedVideoCompleted);
}

// The furthest unlocked level starts selected, and the strip scrolls to it.
void LevelSelection::start() {
    // Has to come first, because lastButton reads the size of level. An empty strip makes it -1,
    // which max raises to 0 so that the clamp's bounds stay in order.
    collectButtons();
    // A stored level past the strip (an edited or older store) selects the last one, which can be played.
    level_range = current_level =
        std::clamp(engine().preferences().getInt(keys::kLevel), 0, std::max(0, lastButton()));
    LevelUpdate();
    // The strip moves left by one button spacing per level: level 0 puts it at x 930, level 2 at
    // 930 - 2 * 275 = 380.
    if (engine::SceneObject* strip = scene_data::assigned(*this, panel, "panel")) {
        strip->setLocalPosition(
            {kStripStart - kButtonSpacing * static_cast<float>(current_level), kStripHeight, 0});
    }
    screen::restoreVolumes(*this, audio_source);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->ShowInterstitial();
}

void LevelSelection::collectButtons() {
    // Both lists are rebuilt from the scene children, so one index names the same level in level
    // and in dote.
    level.clear();
    dote.clear();
    const engine::SceneObject* buttons = scene_data::assigned(*this, levels, "levels");
    const engine::SceneObject* dots = scene_data::assigned(*this, dotes, "dotes");
    if (!buttons) return;
    for (int i = 0; i < static_cast<int>(buttons->childCount()); ++i) {
        level.emplace_back(buttons->child(static_cast<std::size_t>(i)));
        engine::SceneObject* dot = dots ? scene_data::childOf(*this, dots, i, "dotes") : nullptr;
        // A missing dot still adds an empty entry; skipping it would shift the later dots onto the
        // wrong levels.
        dote.emplace_back(dot ? dot->getComponent<engine::Image>() : nullptr);
    }
}

// Switches badges and locks on but not off, so an unlock has to hide the old ones itself, as
// VideoComplete does.
void LevelSelection::LevelUpdate() {
    for (int i = 0; i < static_cast<int>(level.size()); ++i)
        refreshButton(i);
}

// The star row stays shown, so that every finished level shows the medals won on it.
void LevelSelection::refreshButton(int i) {
    // With level_range 2, buttons 0 and 1 get their stars, 2 gets the green dot and pressed look,
    // 3 the video badge, and 4 onwards the lock.
    if (i == level_range) {
        if (auto* dot = scene_data::liveAt(*this, dote, i, "dote")) dot->sprite = green_dote;
        screen::setLook(*this, button(i),
                        scene_data::at(*this, pressed_level, current_level, "pressed_level"));
    }
    if (i == level_range + 1) setButtonChild(i, kVideoBadge, true);
    if (i > level_range + 1) setButtonChild(i, kLock, true);
    if (i < level_range) fillStars(i);
    if (i != level_range)
        screen::setLook(*this, button(i), scene_data::at(*this, unpressed_level, i, "unpressed_level"));
    setButtonChild(i, kStarRow, true);
}

void LevelSelection::fillStars(int i) {
    engine::SceneObject* row = scene_data::childOf(*this, button(i), kStarRow, "level star row");
    if (!row) return;
    const int won = engine().preferences().getInt(keys::medal(i));
    // Two medals turn children 0 and 1 yellow. The second bound stops a stored count larger than
    // the row from reaching past its children.
    for (int star = 0; star < won && star < static_cast<int>(row->childCount()); ++star) {
        if (auto* image = row->child(static_cast<std::size_t>(star))->getComponent<engine::Image>()) {
            image->sprite = yellow_star;
        }
    }
}

// With level_range 3, values up to 3 are selected, 4 asks for the unlock video, and 5 or more just
// clears the selection.
void LevelSelection::LevelSelect(int value) {
    screen::playClick(*this, audio_source, button_press_clip);
    // The old selection is unpainted before current_level changes, since its index is lost
    // afterwards. Pressing the selected level again unpaints and repaints it.
    if (current_level != kNoLevel) showSelected(current_level, false);
    if (value <= level_range) {
        current_level = value;
        showSelected(value, true);
    } else if (value == level_range + 1) {
        current_level = kNoLevel;
        if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) {
            // The reward can arrive after this call has returned, so the callback keeps a Ref and
            // tests it before use.
            ads->ShowRewardedVideo([self = engine::Ref<LevelSelection>(this)] {
                if (self) self->onRewardedVideoCompleted();
            });
        }
        // Lowers the guard that an earlier payout raised; while it is up, onRewardedVideoCompleted
        // returns without unlocking.
        PluginsInitialization::isRewarded = false;
    } else {
        current_level = kNoLevel;
    }
}

void LevelSelection::showSelected(int index, bool selected) {
    if (auto* dot = scene_data::liveAt(*this, dote, index, "dote"))
        dot->sprite = selected ? green_dote : black_dote;
    const auto& looks = selected ? pressed_level : unpressed_level;
    screen::setLook(*this, button(index),
                    scene_data::at(*this, looks, index, selected ? "pressed_level" : "unpressed_level"));
}

// A reward reported twice for one request unlocks one level.
void LevelSelection::onRewardedVideoCompleted() {
    if (PluginsInitialization::isRewarded) return;
    VideoComplete();
    // Raised even if VideoComplete found no further level, so a repeated report does not log the
    // error again.
    PluginsInitialization::isRewarded = true;
}

// The strip's last button has no next level to arm; a level past the strip is never stored.
void LevelSelection::VideoComplete() {
    if (level_range >= lastButton()) {
        log().error(scene_data::where(*this, "level") + " has no level after " + std::to_string(level_range));
        return;
    }
    engine::Preferences& prefs = engine().preferences();
    // The stored level rises together with level_range, so the next visit starts on the newly
    // opened level.
    prefs.setInt(keys::kLevel, prefs.getInt(keys::kLevel) + 1);
    // Must rise before LevelSelect runs. Going from 3 to 4, LevelSelect(4) finds an open level;
    // with the range still at 3 it would ask for another video.
    const int unlocked = ++level_range;
    setButtonChild(unlocked, kVideoBadge, false);
    // Moves the border one button on. With ten buttons, unlocking 8 turns the lock on 9 into a
    // video badge, while unlocking 9 leaves nothing to change.
    if (unlocked < lastButton()) {
        setButtonChild(unlocked + 1, kVideoBadge, true);
        setButtonChild(unlocked + 1, kLock, false);
    }
    LevelSelect(unlocked);
}

void LevelSelection::ControlsHandling(std::string name) {
    screen::playClick(*this, audio_source, button_press_clip);
    if (name == "Select") {
        if (current_level == kNoLevel) return;
        if (DataStorage* storage = levelStorage(*this)) {
            // Both values are written before the scene change, because the control screen uses the
            // level to open the dual scheme and the mode to find its way back.
            storage->current_level = current_level;
            storage->current_mode = 0;
        }
        screen::loadRelative(*this, 1);
        // Levels count from 0 in the code and from 1 in the event, so index 0 sends
        // CareerLevel1start.
        screen::sendEvent("CareerLevel" + std::to_string(current_level + 1) + "start");
    } else if (name == "Back") {
        screen::loadRelative(*this, -1);
    } else if (name == "Ok") {
        screen::loadRelative(*this, 1);
    }
}

engine::SceneObject* LevelSelection::button(int i) const {
    return scene_data::liveAt(*this, level, i, "level");
}

void LevelSelection::setButtonChild(int i, int child, bool active) {
    screen::setChildActive(*this, button(i), child, active, "level button child");
}

}  // namespace bus
