#pragma once

#include <vector>

#include "platform/engine/animation/animator.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"

namespace engine {
class SceneObject;
}

namespace bus {

// The doors of the bus in use and the two door buttons that work them at a stop.
class DoorsAnimation : public engine::Component {
  public:
    static constexpr int kOpenDoorsButton = 0;
    static constexpr int kCloseDoorsButton = 1;
    // The bus in use is placed and registered on the vehicle's first frame, some time before this.
    static constexpr float kAssignDelay = 2.0f;
    static constexpr float kCloseButtonDelay = 10.0f;
    static constexpr float kCompleteDelay = 1.5f;

    static void describe(engine::TypeBuilder<DoorsAnimation>& t);

    void start() override;

    void OpenDoors();
    void CloseDoors();

    // Entry 0: the bus proper, entry 1: its back part.
    std::vector<engine::Ref<engine::Animator>> animator = std::vector<engine::Ref<engine::Animator>>(2);

  private:
    void AnimatorAssign();
    void EnableCloseDoorButton();
    void DoorsAnim(int state_value, int btn_index);
    void TaskComplete();

    engine::Animator* doorSetOf(const engine::Ref<engine::SceneObject>& part, const char* field);
};

}  // namespace bus
