#pragma once

#include "app/autoplay/finger.h"
#include "app/autoplay/pedal.h"

namespace controls {
class SteeringWheel;
}

namespace bus {
class SingleControl;
}

namespace app {

// The single scheme as a finger works it: accelerator and reverse pedals held down, the handbrake as
// a toggle, the wheel on the same panel.
class SinglePedals {
  public:
    static constexpr const char* kPanel = "Canvas/VehicleControls/SingleControlUI";

    explicit SinglePedals(const Finger& finger) : finger_(finger) {}

    bool shown() const;
    controls::SteeringWheel* wheel() const;
    void apply(Pedal pedal) const;

  private:
    bus::SingleControl* scheme() const;

    const Finger& finger_;
};

}  // namespace app
