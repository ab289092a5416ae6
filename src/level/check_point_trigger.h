#pragma once

#include "platform/engine/collider.h"
#include "platform/engine/component.h"
#include "platform/engine/type_registry.h"

namespace bus {

// On each checkpoint of a route: the bus driving through it moves the route on.
class CheckPointTrigger : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CheckPointTrigger>& t) { t.name("CheckPointTrigger"); }

    void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace bus
