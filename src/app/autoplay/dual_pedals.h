#pragma once

#include "app/autoplay/finger.h"
#include "app/autoplay/pedal.h"

namespace controls {
class SteeringWheel;
}

namespace bus {
class DualControl;
}

namespace app {

// The gear scheme as a finger works it: the latching accelerator, the brake pedal held down, and the
// gear slider moved one notch at a time, down to 0 for reverse.
class DualPedals {
  public:
    static constexpr const char* kPanel = "Canvas/VehicleControls/DualControlUI";
    // The scheme's component sits beside the panel, where a stop does not switch it off.
    static constexpr const char* kScheme = "Canvas/DualScheme";

    explicit DualPedals(const Finger& finger) : finger_(finger) {}

    bool shown() const;
    controls::SteeringWheel* wheel() const;
    void apply(Pedal pedal) const;

  private:
    bus::DualControl* scheme() const;
    // True once the gearbox is in a gear that goes the wanted way.
    bool inGear(const bus::DualControl& pedals, bool forward) const;

    const Finger& finger_;
};

}  // namespace app
