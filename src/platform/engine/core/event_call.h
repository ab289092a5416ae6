#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/op_arg.h"
#include "platform/engine/core/ref.h"

namespace engine {

// One listener of a widget event, bound in scene data to a registered operation of a component:
// {"ref": id, "component": "Type", "method": "Name", "arg": value}. With no fixed argument, an operation
// that takes one is handed the event's own value (a slider's new value, say).
struct EventCall {
    Ref<Component> target;
    std::string method;
    OpArg arg;

    // Calls it if the target still exists; false when it is gone or the call does not fit.
    bool invoke(const OpArg& eventValue = {}) const;
};

// Calls every listener in order; a listener may destroy or disable things, never the list itself.
void invokeAll(const std::vector<EventCall>& calls, const OpArg& eventValue = {});

}  // namespace engine
