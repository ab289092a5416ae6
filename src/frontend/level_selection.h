#pragma once

#include <string>
#include <vector>

#include "platform/engine/audio/audio_source.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/image.h"

namespace bus {

// The level screen: a strip with one button per career level showing which levels are open (with the
// medals won on them), which one a rewarded video unlocks and which are locked.
class LevelSelection : public engine::Component {
  public:
    // Children of each level button.
    static constexpr int kStarRow = 1;
    static constexpr int kVideoBadge = 2;
    static constexpr int kLock = 3;
    static constexpr float kStripStart = 930;
    static constexpr float kButtonSpacing = 275;
    static constexpr float kStripHeight = -20;

    static void describe(engine::TypeBuilder<LevelSelection>& t);

    void start() override;

    void ControlsHandling(std::string name);
    void LevelSelect(int value);
    void LevelUpdate();
    void VideoComplete();
    // The reward of the unlock video.
    void onRewardedVideoCompleted();

    engine::Ref<engine::SceneObject> levels;
    engine::Ref<engine::SceneObject> dotes;
    std::vector<engine::Ref<engine::SceneObject>> level;
    std::vector<engine::Ref<engine::Image>> dote;
    std::vector<engine::SpriteRef> pressed_level;
    std::vector<engine::SpriteRef> unpressed_level;
    engine::SpriteRef green_dote;
    engine::SpriteRef black_dote;
    engine::Ref<engine::SceneObject> panel;
    engine::SpriteRef yellow_star;
    std::vector<engine::Ref<engine::AudioSource>> audio_source;
    engine::AudioClipRef button_press_clip;

  private:
    void collectButtons();
    void refreshButton(int i);
    void fillStars(int i);
    void showSelected(int index, bool selected);
    engine::SceneObject* button(int i) const;
    void setButtonChild(int i, int child, bool active);
    int lastButton() const { return static_cast<int>(level.size()) - 1; }

    int level_range = 0;
    int current_level = 0;
};

}  // namespace bus
