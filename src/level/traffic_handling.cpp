#include "level/traffic_handling.h"

#include <string>

#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"

namespace bus {

void TrafficHandling::describe(engine::TypeBuilder<TrafficHandling>& t) {
    t.name("TrafficHandling").field("agent", &TrafficHandling::agent).field("count", &TrafficHandling::count);
}

// The volume only ever waits for vehicles, and vehicles move: pairing it with the static colliders of
// every kerb and wall it passes would only cost overlap tests.
void TrafficHandling::awake() {
    if (auto* volume = object().getComponent<engine::Collider>()) volume->setSensesStatic(false);
}

void TrafficHandling::start() {
    engine::SceneObject* vehicle = object().parent();
    agent = vehicle ? vehicle->getComponent<navigation::NavigationAgent>() : nullptr;
    if (!agent) log().error(object().path() + ": TrafficHandling: its parent has no NavigationAgent");
}

bool TrafficHandling::relevant(const engine::Collider& other) {
    const std::string& tag = other.object().tag();
    return tag == "Traffic" || tag == "Player" || tag == "PlayerBody";
}

// Stopping again while stopped is harmless, so every entry repeats it.
void TrafficHandling::onTriggerEnter(engine::Collider& other) {
    if (!relevant(other)) return;
    count += 1;
    if (agent) agent->stop();
}

// Something removed while inside never reports leaving, so the vehicle then waits for good.
void TrafficHandling::onTriggerExit(engine::Collider& other) {
    if (!relevant(other)) return;
    count -= 1;
    if (count == 0 && agent) agent->resume();
}

}  // namespace bus
