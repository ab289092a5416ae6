#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/text.h"

namespace bus {

class DataStorage;

// The countdown of a career level; at completion, the time needed and the medals, with the best of
// each kept per level.
class TimeSystem : public engine::Component {
  public:
    static constexpr int kMedalImages = 3;

    static void describe(engine::TypeBuilder<TimeSystem>& t);
    // Whole minutes and seconds, "02:05"; a countdown that has run out shows 00:00.
    static std::string timeText(float seconds);

    void start() override;
    void update() override;

    void TimeStopResume(bool value);
    void ResetTime(float t);
    void GameOverTime();
    void MedalShow();

    engine::Ref<engine::Text> timer;
    engine::Ref<engine::Text> game_over_time;
    std::vector<float> required_time;
    std::vector<engine::Ref<engine::SceneObject>> stars;
    float time = 0;
    std::string timeFormat;
    bool check = false;
    float total_time = 0;
    int medals = 0;

  private:
    void show(const engine::Ref<engine::Text>& label, float seconds);
    std::optional<float> requiredTime(int level) const;
    int medalsFor(float required) const;
    void showMedals(int count);
    void keepBestTime(DataStorage& storage) const;
    void keepBestMedals(DataStorage& storage) const;
};

}  // namespace bus
