#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/physics/collider.h"

namespace bus {

// On a parking bay: the bus's parking collider entering it sets off the current task a second later,
// and the bay's marker goes.
class ParkingHandling : public engine::Component {
  public:
    static constexpr float kParkDelay = 1.0f;

    static void describe(engine::TypeBuilder<ParkingHandling>& t);

    void onTriggerEnter(engine::Collider& other) override;

  private:
    void ParkingFunc();
    void removeMarker();
};

}  // namespace bus
