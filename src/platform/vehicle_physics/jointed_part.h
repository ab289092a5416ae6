#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"

namespace vehicle_physics {

class ArticulatedVehicle;

// Put on each part of an articulated vehicle while it is jointed. A part's Bullet body is freed with
// its object, and the hinge must be out of the world before that, not found dangling at the next step.
class JointedPart : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<JointedPart>& t) { t.name("JointedPart"); }

    engine::Ref<ArticulatedVehicle> vehicle;

    void onDisable() override;
};

}  // namespace vehicle_physics
