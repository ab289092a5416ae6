/*
 * Calls a bound operation on its target, choosing between the argument stored with the binding and
 * the event's own value.
 */
#include "platform/engine/core/event_call.h"

#include "platform/engine/core/type_info.h"

namespace engine {

bool EventCall::invoke(const OpArg& eventValue) const {
    Component* c = target.get();
    if (!c) return false;
    const OperationInfo* op = c->type().findOperation(method);
    bool fixed = !std::holds_alternative<std::monostate>(arg);
    // An unknown operation falls through to the call below, where Component::invoke() logs it and
    // returns false.
    if (op && op->arg != ArgKind::None && !fixed) return c->invoke(method, eventValue);
    return c->invoke(method, arg);
}

void invokeAll(const std::vector<EventCall>& calls, const OpArg& eventValue) {
    std::vector<EventCall> snapshot = calls;  // Listeners may change the owner's list.
    for (const auto& call : snapshot)
        call.invoke(eventValue);
}

}  // namespace engine
