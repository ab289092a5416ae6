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

namespace bus {

class DataStorage;

// The mode screen: career, or free drive, which a rewarded video unlocks for this visit of the screen.
class ModeSelection : public engine::Component {
  public:
    // Entries of `btns`, and of `btn_sprites`: each button's look when not chosen and when chosen.
    static constexpr int kCareerButton = 0;
    static constexpr int kFreeButton = 1;
    static constexpr int kCareerSprite = 0;
    static constexpr int kCareerChosenSprite = 1;
    static constexpr int kFreeSprite = 2;
    static constexpr int kFreeChosenSprite = 3;

    static void describe(engine::TypeBuilder<ModeSelection>& t);

    void start() override;

    void ControlsHandling(std::string name);
    void BtnSpritesChange(int career_index, int free_index);
    void VideoComplete();
    // The reward of the free-drive video.
    void onRewardedVideoCompleted();

    std::vector<engine::Ref<engine::SceneObject>> btns;
    std::vector<engine::SpriteRef> btn_sprites;
    std::vector<engine::Ref<engine::AudioSource>> audio_source;
    engine::AudioClipRef button_clip;

  private:
    void Back();
    void Next();
    void Career();
    void Free();
    DataStorage* storage() const;

    bool free_mode_unlock = false;
};

}  // namespace bus
