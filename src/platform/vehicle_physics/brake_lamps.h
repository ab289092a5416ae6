#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"

namespace vehicle_physics {

class VehicleController;

// Lights the lamps under its object while its vehicle's brake input is on, as brake lamps light with
// the pedal: the handbrake alone does not light them.
class BrakeLamps : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<BrakeLamps>& t);

    void update() override;

    engine::Ref<VehicleController> vehicle;

    bool lit() const { return lit_; }

  private:
    bool lit_ = false;
};

}  // namespace vehicle_physics
