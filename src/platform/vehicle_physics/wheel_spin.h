#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"

namespace vehicle_physics {

class VehicleController;

// Turns a drawn wheel with its vehicle: it rolls at the vehicle's speed over its radius and, when the
// vehicle's wheel number `wheel` is steered, turns with the steering. Only the drawing moves; the
// physics' wheels are rays.
class WheelSpin : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<WheelSpin>& t);

    void start() override;
    void update() override;

    engine::Ref<VehicleController> vehicle;
    int wheel = 0;
    float radius = 0.5f;

    // Degrees rolled so far, wrapped to a turn.
    float rolled() const { return rolled_; }

  private:
    engine::Quat rest_;
    float rolled_ = 0;
};

}  // namespace vehicle_physics
