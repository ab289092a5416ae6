#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/slider.h"

namespace bus {

class RandomIconsHandling;

// The main menu: makes sure the run's DataStorage exists, restores the volume settings and carries out
// the menu's buttons, each of which passes its own name.
class MainMenu : public engine::Component {
  public:
    // Entries of `dialogues`.
    static constexpr int kSettingsDialog = 0;
    static constexpr int kExitDialog = 1;
    static constexpr int kHelpDialog = 2;

    static void describe(engine::TypeBuilder<MainMenu>& t);

    void start() override;

    void ControlsHandling(std::string name);
    void MusicVolume();
    void Soundvolume();
    void DeactivePanel();

    engine::TemplateRef data_storage;
    engine::Ref<RandomIconsHandling> random_icons;
    std::vector<engine::Ref<engine::SceneObject>> dialogues;
    // Entry 0 plays the music, entry 1 the button sounds.
    std::vector<engine::Ref<engine::AudioSource>> audio_source;
    engine::AudioClipRef button_clip;
    engine::Ref<engine::Slider> music_slider;
    engine::Ref<engine::Slider> sound_slider;
    // The app store's scheme and host, the maker's numeric id there and the game's package id.
    std::string store_site;
    std::string developer_id;
    std::string package_id;

  private:
    struct Command {
        std::string_view name;
        void (MainMenu::*run)();
    };
    static const Command kCommands[];

    void createDataStorage();
    void storeVolume(std::string_view key, const engine::Ref<engine::Slider>& slider, const char* field,
                     int source);
    void setDialog(int index, bool open);

    void Play();
    void MoreApp();
    void Rate();
    void Help();
    void HelpCancel();
    void Setting();
    void Exit();
    void Quit();
    void Cancel();
};

}  // namespace bus
