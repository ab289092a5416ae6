#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/text.h"

namespace bus {

class StoreScriptHandler;

// The vehicle store: one bus shown at a time, browsed with arrows, bought with coins earned from
// rewarded videos, and chosen for the run with the select button.
class SelectionStoreHandler : public engine::Component {
  public:
    static constexpr int kCoinsPerVideo = 500;

    static void describe(engine::TypeBuilder<SelectionStoreHandler>& t);

    inline static engine::Ref<SelectionStoreHandler> instance;
    // The bus the level scene drives: the last one chosen in this run.
    inline static int currentSelectedbus = 0;

    void awake() override;
    void start() override;

    void leftRightState(bool temp);
    void buyProduct();
    void Watchvideo();
    void Givecash();
    void selectedPlayer();
    void BackBtn();
    void updateCoins();

    std::vector<engine::Ref<engine::SceneObject>> objectSelected;
    int currentSelected = 0;
    engine::Ref<engine::SceneObject> leftButton;
    engine::Ref<engine::SceneObject> rightButton;
    engine::Ref<engine::SceneObject> selectPlayer;
    engine::Ref<engine::SceneObject> buyPlayer;
    engine::Ref<engine::SceneObject> costOfPlayer;
    engine::Ref<engine::Text> costOfPlayerText;
    engine::Ref<engine::SceneObject> notEnoughCoins;
    engine::Ref<engine::Text> UserCoinsText;
    engine::Ref<engine::SceneObject> loadingPanel;
    engine::Ref<engine::Image> LoadingBar;
    engine::Ref<engine::Text> loading_Text;

  private:
    engine::Routine LoadScene();
    void refreshArrows();
    void refreshOwnership();
    void showOwned(bool owned);
    void showModel(bool shown);
    bool owned(int bus) const;
    StoreScriptHandler* wallet() const;
    int busCount() const { return static_cast<int>(objectSelected.size()); }
};

}  // namespace bus
