#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "vehicle/blinking_effect.h"

namespace bus {

// The light buttons: hazard lights, the two indicators (never both on) and the headlights.
class BusLights : public engine::Component {
  public:
    // Flasher slots of the buttons.
    static constexpr int kAlertSlot = 0;
    static constexpr int kLeftSlot = 1;
    static constexpr int kRightSlot = 2;

    static void describe(engine::TypeBuilder<BusLights>& t);

    void Alert();
    void LeftIndicator();
    void Rightndicator();
    void Headlights();

    engine::Ref<BlinkingEffect> blink;
    engine::Ref<engine::SceneObject> LeftIndicatorLights;
    engine::Ref<engine::SceneObject> RightIndicatorLights;
    engine::Ref<engine::SceneObject> HeadLights;
    bool left_indicator = false;
    bool right_indicator = false;
    bool alert = false;
    bool headlights = false;

  private:
    // Switches `own` and its lamps; switching it on puts out the other side and the hazard state.
    void indicator(bool& own, const engine::Ref<engine::SceneObject>& lamps, bool& other,
                   const engine::Ref<engine::SceneObject>& other_lamps, int slot);
    void flash(bool value, int slot);
    static void light(const engine::Ref<engine::SceneObject>& lamps, bool on);
};

}  // namespace bus
