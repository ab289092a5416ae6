/*
 * Keeps the catalogue of games apart from the positions that show them. icon_positions, anim and
 * link_index run in parallel, one element for each child of button_parent, and link_index ties a
 * position to its entry in icon_info. StartUpdateIcon begins the redraw cycle unless the catalogue
 * is empty, and StopUpdateIcon ends it.
 */
#pragma once

#include <vector>

#include "ads/icon_info.h"
#include "platform/engine/animation/simple_animation.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/image.h"

namespace bus {

// A row of icon buttons showing the maker's other games, drawn at random from a catalogue with no game
// twice at once, redrawn every 5 seconds while it runs; a tap opens the game shown there.
class RandomIconsHandling : public engine::Component {
  public:
    static constexpr double kRedrawSeconds = 5;
    // Negative, so it can't be mistaken for an index into icon_info.
    static constexpr int kCleared = -1;

    static void describe(engine::TypeBuilder<RandomIconsHandling>& t) {
        t.name("RandomIconsHandling")
            .field("button_parent", &RandomIconsHandling::button_parent)
            .field("icon_info", &RandomIconsHandling::icon_info)
            .field("icon_positions", &RandomIconsHandling::icon_positions)
            .field("anim", &RandomIconsHandling::anim)
            .field("link_index", &RandomIconsHandling::link_index)
            .field("icons_count", &RandomIconsHandling::icons_count)
            .op("StartUpdateIcon", &RandomIconsHandling::StartUpdateIcon)
            .op("StopUpdateIcon", &RandomIconsHandling::StopUpdateIcon)
            .op("UpdateIcons", &RandomIconsHandling::UpdateIcons)
            .op("GameLinks", &RandomIconsHandling::GameLinks);
    }

    void awake() override;

    void StartUpdateIcon();
    // Cancels the coming redraw only; the icons already shown stay and can still be tapped.
    void StopUpdateIcon();
    void UpdateIcons();
    int DuplicationCheck(int index);
    // Takes a position, not a catalogue index: with link_index {4, 0, 7}, GameLinks(0) opens the
    // link of entry 4.
    void GameLinks(int index);

    engine::Ref<engine::SceneObject> button_parent;
    std::vector<IconInfo> icon_info;
    std::vector<engine::Ref<engine::Image>> icon_positions;
    std::vector<engine::Ref<engine::SimpleAnimation>> anim;
    std::vector<int> link_index;
    int icons_count = 0;

  private:
    engine::Routine waitForUpdate();
    void bindPosition(int position, engine::SceneObject& child);
    void clearPosition(int position);
    void showPosition(int position);
    bool shownBefore(int position, int entry) const;
};

}  // namespace bus
