#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/physics/collider.h"

namespace bus {

// On each checkpoint of a route: the bus driving through it moves the route on.
class CheckPointTrigger : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CheckPointTrigger>& t) { t.name("CheckPointTrigger"); }

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace bus
