#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

class DataStorage;

// The level controller: activates the chosen career level, owns the level's control groups and dialogue
// panels, records career progress on completion, runs the revive, and carries out the buttons' commands.
class GameManager : public engine::Component {
  public:
    // Dialogue panels, by child index of `dialogues`.
    static constexpr int kPausePanel = 0;
    static constexpr int kRevivePanel = 1;
    static constexpr int kFailedPanel = 2;
    static constexpr int kCompletePanel = 3;
    static constexpr int kLastLevelPanel = 4;
    static constexpr int kRateUsPanel = 5;
    static constexpr int kHelpPanel = 6;
    static constexpr int kObjectivePanel = 7;

    static constexpr int kLastCareerLevel = 9;
    static constexpr float kReviveSeconds = 120;

    static void describe(engine::TypeBuilder<GameManager>& t);

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

    void ActivePanel(int value);
    void DeactivePanel(int value);
    void GenericControls(bool value);
    void VehicleControls(bool value);
    void SingleControlUI(bool value);
    void DualControlUI(bool value);
    void DoorsBtn(int index, bool value);
    void RewardedPanel();
    void WatchVideo();
    void VideoComplete();
    void FailureToShow();
    void ControlsHandling(std::string name);

    engine::Ref<engine::SceneObject> generic_controls;
    engine::Ref<engine::SceneObject> vehicle_controls;
    engine::Ref<engine::SceneObject> single_control_UI;
    engine::Ref<engine::SceneObject> dual_control_UI;
    engine::Ref<engine::SceneObject> task_buttons;
    engine::Ref<engine::SceneObject> dialogues;
    std::vector<engine::Ref<engine::SceneObject>> levels;
    // The game's page in the app store, opened by the rate-us panel.
    std::string rate_link;
    // The objective panel's two texts: free drive has no stops to tell the player about.
    engine::Ref<engine::SceneObject> career_objective;
    engine::Ref<engine::SceneObject> free_drive_objective;

  private:
    struct Command {
        std::string_view name;
        void (GameManager::*run)();
    };
    static const Command kCommands[];

    void GameResumeHandling(bool value);
    void onRewardedVideoCompleted();

    void activateChosenLevel(int level);
    void offerRating(const DataStorage& storage);
    int recordCompletion(DataStorage& storage);
    int endOfLevel(int value);

    void Home();
    void Pause();
    void Restart();
    void Rate();
    void Dismiss();
    void Next();
    void WatchVideoCommand();
    void Help();
    void HelpCancel();
    void CancelVideo();
    void Ok();
    void ObjectiveOk();
    void Resume();

    void setPanel(int index, bool open);
    engine::SceneObject* setChildActive(const engine::Ref<engine::SceneObject>& holder, const char* field,
                                        int index, bool active);
    void setCountdownRunning(bool running);
    void stopBus(bool stop);
    void showRectBanner();
    void hideRectBanner();
    void logLevelEvent(std::string_view what);
    void logEvent(const std::string& name);
};

}  // namespace bus
