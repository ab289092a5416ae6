/*
 * Runs the menu from button names: ControlsHandling plays the click, looks the name up in
 * kCommands and calls the matching member. start creates the DataStorage if none exists, then
 * loads both sliders and the audio volumes from the preferences. Slider moves go the other way,
 * through storeVolume into the preferences and on to the audio source. The dialogs are entries of
 * one list, opened singly and closed together by DeactivePanel.
 */
#include "frontend/main_menu.h"

#include "ads/ads_manager_wrapper.h"
#include "ads/random_icons_handling.h"
#include "frontend/screen_support.h"
#include "frontend/store_links.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/banner_format.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/scene/scene_manager.h"
#include "progress/data_storage.h"
#include "progress/preference_keys.h"

namespace bus {

namespace {

// Indexes into audio_source; they tie each slider to the source whose volume it sets.
constexpr int kMusicSource = 0;
constexpr int kEffectsSource = 1;

}  // namespace

// A new menu button needs a row here whose name equals the string the button passes, case
// included. Row order does not matter while the names differ.
const MainMenu::Command MainMenu::kCommands[] = {
    {"Play", &MainMenu::Play},
    {"MoreApp", &MainMenu::MoreApp},
    {"Rate", &MainMenu::Rate},
    {"Help", &MainMenu::Help},
    {"HelpCancel", &MainMenu::HelpCancel},
    {"Setting", &MainMenu::Setting},
    {"Exit", &MainMenu::Exit},
    {"Quit", &MainMenu::Quit},
    {"Cancel", &MainMenu::Cancel},
};

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) {
    t.name("MainMenu")
        .field("data_storage", &MainMenu::data_storage)
        .field("random_icons", &MainMenu::random_icons)
        .field("dialogues", &MainMenu::dialogues)
        .field("audio_source", &MainMenu::audio_source)
        .field("button_clip", &MainMenu::button_clip)
        .field("music_slider", &MainMenu::music_slider)
        .field("sound_slider", &MainMenu::sound_slider)
        .field("store_site", &MainMenu::store_site)
        .field("developer_id", &MainMenu::developer_id)
        .field("package_id", &MainMenu::package_id)
        .op("ControlsHandling", &MainMenu::ControlsHandling)
        .op("MusicVolume", &MainMenu::MusicVolume)
        .op("Soundvolume", &MainMenu::Soundvolume)
        .op("DeactivePanel", &MainMenu::DeactivePanel);
}

// The sliders tell their listeners (these very handlers) when they move, which stores back the value
// just read.
void MainMenu::start() {
    // The static instance outlives a visit to this screen, so coming back to the menu does not
    // create a second storage over the first.
    if (!DataStorage::instance) createDataStorage();
    const engine::Preferences& prefs = engine().preferences();
    if (auto* slider = scene_data::assigned(*this, music_slider, "music_slider")) {
        slider->setValue(prefs.getFloat(keys::kMusic));
    }
    if (auto* slider = scene_data::assigned(*this, sound_slider, "sound_slider")) {
        slider->setValue(prefs.getFloat(keys::kSound));
    }
    screen::restoreVolumes(*this, audio_source);
}

void MainMenu::createDataStorage() {
    log().info("instantiate ");
    engine().system<engine::SceneManager>().instantiate(data_storage);
}

void MainMenu::MusicVolume() {
    storeVolume(keys::kMusic, music_slider, "music_slider", kMusicSource);
}

void MainMenu::Soundvolume() {
    storeVolume(keys::kSound, sound_slider, "sound_slider", kEffectsSource);
}

// Shared by both sliders. The key and the source index must belong together, or one slider would
// store its own setting and change the other's sound; field is the name handed to the lookup.
void MainMenu::storeVolume(std::string_view key, const engine::Ref<engine::Slider>& slider, const char* field,
                           int source) {
    const engine::Slider* moved = scene_data::assigned(*this, slider, field);
    // Without a slider there is no value to store, so the saved volume stays as it was.
    if (!moved) return;
    engine::Preferences& prefs = engine().preferences();
    prefs.setFloat(key, moved->value());
    // The preference is written first and read back, so the source plays at the stored value. A
    // missing source still leaves the setting saved for the next start.
    if (auto* audio = scene_data::liveAt(*this, audio_source, source, "audio_source")) {
        audio->setVolume(prefs.getFloat(key));
    }
}

void MainMenu::DeactivePanel() {
    for (int i = 0; i < static_cast<int>(dialogues.size()); ++i)
        setDialog(i, false);
}

// The click sounds before the lookup, so a name without a row is heard but does nothing else.
void MainMenu::ControlsHandling(std::string name) {
    screen::playClick(*this, audio_source, button_clip);
    for (const Command& command : kCommands) {
        if (command.name == name) {
            (this->*command.run)();
            return;
        }
    }
}

void MainMenu::setDialog(int index, bool open) {
    screen::setActive(scene_data::liveAt(*this, dialogues, index, "dialogues"), open);
}

void MainMenu::Play() {
    screen::loadRelative(*this, 1);
}

void MainMenu::MoreApp() {
    // Finds the maker's page by numeric id, whereas MoreApps finds it by store name.
    links::open(*this, links::storePage(store_site, links::kDeveloperById, developer_id));
}

void MainMenu::Rate() {
    links::open(*this, links::storePage(store_site, links::kGamePage, package_id));
}

void MainMenu::Help() {
    setDialog(kHelpDialog, true);
}

void MainMenu::HelpCancel() {
    setDialog(kHelpDialog, false);
}

void MainMenu::Setting() {
    setDialog(kSettingsDialog, true);
}

// The rectangle banner takes the top banner's place while the exit dialog is up.
void MainMenu::Exit() {
    // The ads are optional: without a manager the exit dialog still opens. Nothing quits here;
    // that waits for the dialog's Quit.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) {
        ads->ShowInterstitial();
        ads->ShowRectBanner(engine::ads::BannerPlacement::BottomLeft, engine::ads::BannerFormat::rectangle());
    }
    setDialog(kExitDialog, true);
}

void MainMenu::Quit() {
    engine().quit();
}

void MainMenu::Cancel() {
    // Undoes the banner that Exit put up; closing the dialogs alone would leave it on the menu.
    // From another dialog the call is made all the same.
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.get()) ads->HideRectBanner();
    DeactivePanel();
}

}  // namespace bus
