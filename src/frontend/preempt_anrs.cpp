/*
 * Drives one Java class by method name through the bridge, from an object marked persistent:
 * create, then start, when the component starts.
 */
#include "frontend/preempt_anrs.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/java_bridge/java_bridge.h"

namespace bus {

void PreemptANRs::start() {
    world().markPersistent(object());
    callSupervisor("create", "start");
}

void PreemptANRs::OnTestButtonClicked() {
    callSupervisor("start", "generateANROnMainThreadTEST");
}

// Both calls are static and take no arguments; first runs before second, so the pair's order
// matters.
void PreemptANRs::callSupervisor(const char* first, const char* second) const {
    const javabridge::JavaClass supervisor = engine().system<javabridge::JavaBridge>().findClass(kSupervisor);
    supervisor.callStatic(first);
    supervisor.callStatic(second);
}

}  // namespace bus
