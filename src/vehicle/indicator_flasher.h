#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "vehicle/sound_manager.h"

namespace bus {

// Flashes the lamps under its object while the object is on, a look each `period` seconds on game
// time, as the indicator button blinks, and ticks on the sound manager each time they light.
class IndicatorFlasher : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<IndicatorFlasher>& t);

    void onEnable() override;
    void update() override;

    float period = 1;
    engine::Ref<SoundManager> sound;

    bool lit() const { return lit_; }

  private:
    void show(bool lit);

    float clock_ = 0;
    bool lit_ = false;
};

}  // namespace bus
