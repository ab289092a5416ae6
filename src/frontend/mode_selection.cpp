/*
 * Keeps the player's choice in the shared DataStorage's current_mode: 0 for career, 1 for free
 * drive, -1 for free drive still locked. Career and Free write it and repaint both buttons, and
 * Next turns it into the number of scenes to move on. A press on locked free drive requests a
 * rewarded video, whose callback reaches VideoComplete; that sets mode 1 and lifts the lock for as
 * long as this component lives.
 */
#include "frontend/mode_selection.h"

#include "ads/ads_manager_wrapper.h"
#include "frontend/plugins_initialization.h"
#include "frontend/screen_support.h"
#include "progress/data_storage.h"
#include "progress/level_storage.h"

namespace bus {

namespace {

// Child index of the badge under the free-drive button.
constexpr int kVideoBadge = 0;
// Stored as current_mode while free drive is chosen but not unlocked, which makes Next stay on
// this screen.
constexpr int kLockedFreeDrive = -1;

}  // namespace

void ModeSelection::describe(engine::TypeBuilder<ModeSelection>& t) {
    t.name("ModeSelection")
        .field("btns", &ModeSelection::btns)
        .field("btn_sprites", &ModeSelection::btn_sprites)
        .field("audio_source", &ModeSelection::audio_source)
        .field("button_clip", &ModeSelection::button_clip)
        .field("free_mode_unlock", &ModeSelection::free_mode_unlock)
        .op("ControlsHandling", &ModeSelection::ControlsHandling)
        .op("VideoComplete", &ModeSelection::VideoComplete)
        .op("onRewardedVideoCompleted", &ModeSelection::onRewardedVideoCompleted);
}

// Each visit begins with career chosen, whatever mode the last one left, so the sprites and the
// stored mode agree before the first press.
void ModeSelection::start() {
    screen::restoreVolumes(*this, audio_source);
    BtnSpritesChange(kCareerChosenSprite, kFreeSprite);
    if (DataStorage* data = storage()) data->current_mode = 0;
}

DataStorage* ModeSelection::storage() const {
    return levelStorage(*this);
}

void ModeSelection::ControlsHandling(std::string name) {
    screen::playClick(*this, audio_source, button_clip);
    if (name == "Back") {
        Back();
    } else if (name == "Next") {
        Next();
    } else if (name == "Career") {
        Career();
    } else if (name == "Free") {
        Free();
    }
}

// Takes indexes into btn_sprites, not button numbers: (1, 2) shows career chosen and free drive
// not, (0, 3) the reverse. Both buttons are set together so that two never look chosen at once.
void ModeSelection::BtnSpritesChange(int career_index, int free_index) {
    screen::setLook(*this, scene_data::liveAt(*this, btns, kCareerButton, "btns"),
                    scene_data::at(*this, btn_sprites, career_index, "btn_sprites"));
    screen::setLook(*this, scene_data::liveAt(*this, btns, kFreeButton, "btns"),
                    scene_data::at(*this, btn_sprites, free_index, "btn_sprites"));
}

void ModeSelection::Back() {
    screen::loadRelative(*this, -1);
}

// Career leads to the level screen right after this one, free drive past it to the control screen.
void ModeSelection::Next() {
    const DataStorage* data = storage();
    if (!data || data->current_mode == kLockedFreeDrive) return;
    // Mode 0 moves one scene on and mode 1 moves two. The locked value has to be turned away
    // above, since -1 + 1 would give a move of 0.
    screen::loadRelative(*this, data->current_mode + 1);
}

void ModeSelection::Career() {
    BtnSpritesChange(kCareerChosenSprite, kFreeSprite);
    DataStorage* data = storage();
    if (!data) return;
    // Sent before the mode changes, so the number tells what was chosen before: coming from free
    // drive it reads CareerMode1Career.
    screen::sendEvent("CareerMode" + std::to_string(data->current_mode) + "Career");
    data->current_mode = 0;
}

void ModeSelection::Free() {
    BtnSpritesChange(kCareerSprite, kFreeChosenSprite);
    DataStorage* data = storage();
    if (!data) return;
    if (free_mode_unlock) {
        screen::sendEvent("FreeMode" + std::to_string(data->current_mode) + "free");
        data->current_mode = 1;
        return;
    }
    // Set before the video is requested, so that if no reward comes Next stays blocked until
    // career is chosen.
    data->current_mode = kLockedFreeDrive;
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) {
        // The Ref is tested when the reward arrives, because the screen may have closed by then.
        ads->ShowRewardedVideo([self = engine::Ref<ModeSelection>(this)] {
            if (self) self->onRewardedVideoCompleted();
        });
    }
    PluginsInitialization::isRewarded = false;
}

// Every reward unlocks: unlocking twice leaves free drive as unlocked as once.
void ModeSelection::onRewardedVideoCompleted() {
    VideoComplete();
}

void ModeSelection::VideoComplete() {
    if (DataStorage* data = storage()) {
        data->current_mode = 1;
        // Free drive has no career level. On the control screen -1 is below the first dual level,
        // 2, so the dual scheme stays locked.
        data->current_level = -1;
    }
    if (auto* freeButton = scene_data::liveAt(*this, btns, kFreeButton, "btns")) {
        screen::setChildActive(*this, freeButton, kVideoBadge, false, "btns[1] video badge");
    }
    // The video chose free drive, so the screen shows it chosen: Next now leads there.
    BtnSpritesChange(kCareerSprite, kFreeChosenSprite);
    // From now on Free skips the video and sets mode 1 directly, even after a switch to career and
    // back.
    free_mode_unlock = true;
}

}  // namespace bus
