#pragma once

#include "platform/engine/collider.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/type_registry.h"
#include "platform/navigation/navigation_agent.h"

namespace bus {

// On the trigger volume in front of a traffic vehicle: the vehicle waits while other traffic or the
// player's bus is in the way, and drives on once the last of them has left.
class TrafficHandling : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<TrafficHandling>& t);

    void start() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    engine::Ref<navigation::NavigationAgent> agent;
    int count = 0;

  private:
    static bool relevant(const engine::Collider& other);
};

}  // namespace bus
