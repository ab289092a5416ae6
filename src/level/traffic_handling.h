#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/physics/collider.h"
#include "platform/navigation/navigation_agent.h"

namespace bus {

// On the trigger volume in front of a traffic vehicle: the vehicle waits while other traffic or the
// player's bus is in the way, and drives on once the last of them has left.
class TrafficHandling : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<TrafficHandling>& t);

    void awake() override;
    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::Ref<navigation::NavigationAgent> agent;
    int count = 0;

  private:
    static bool relevant(const engine::Collider& other);
};

}  // namespace bus
