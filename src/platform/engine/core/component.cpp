/*
 * Forwards a component's requests to the engine's shared services: enabling goes to the world,
 * delayed calls to the scheduler, routines to the runner. Operations are found by name in the
 * type's table, and a failed lookup is logged rather than thrown. The object and type pointers
 * start null and are used unchecked, so both must be set before these methods are called.
 */
#include "platform/engine/core/component.h"

#include "platform/engine/core/engine.h"
#include "platform/engine/core/routine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_info.h"
#include "platform/engine/core/world.h"

namespace engine {

Engine& Component::engine() const {
    return object_->engine();
}
World& Component::world() const {
    return object_->world();
}
Log& Component::log() const {
    return engine().log();
}

void Component::setEnabled(bool enabled) {
    // Setting the current value again stops here, so the world hears only of real changes.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().componentEnabledChanged(*this);
}

bool Component::invoke(std::string_view operation, const OpArg& arg) {
    const OperationInfo* op = type_->findOperation(operation);
    if (!op) {
        log().error(type_->name + " has no operation " + std::string(operation));
        return false;
    }
    if (!op->accepts(arg)) {
        log().error(type_->name + "." + op->name + " does not take that argument");
        return false;
    }
    // The argument is converted only after accepts() has passed it. True means that the operation
    // was called, not that it achieved anything.
    op->invoke(*this, op->convert(arg));
    return true;
}

namespace {
// Delayed calls carry no argument, so an operation that takes one is refused when it is scheduled,
// with the same message as an unknown name.
const OperationInfo* callableOperation(const Component& c, std::string_view operation) {
    const OperationInfo* op = c.type().findOperation(operation);
    if (!op || op->arg != ArgKind::None) {
        c.log().error(c.type().name + " has no operation " + std::string(operation) + " without an argument");
        return nullptr;
    }
    return op;
}
}  // namespace

void Component::callLater(std::string_view operation, float delay) {
    if (const OperationInfo* op = callableOperation(*this, operation)) {
        engine().scheduler().callLater(*this, *op, engine().time().time(), delay);
    }
}

void Component::callRepeating(std::string_view operation, float delay, float period) {
    if (const OperationInfo* op = callableOperation(*this, operation)) {
        engine().scheduler().callRepeating(*this, *op, engine().time().time(), delay, period);
    }
}

void Component::cancelCall(std::string_view operation) {
    // The name goes on unchecked, so unlike callLater() this logs nothing itself for an unknown
    // one.
    engine().scheduler().cancel(*this, operation);
}

bool Component::isCallPending(std::string_view operation) const {
    return engine().scheduler().isPending(*this, operation);
}

RoutineHandle Component::startRoutine(Routine routine) {
    return engine().routines().start(*this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
    if (handle) engine().routines().stop(handle);
}

void Component::stopAllRoutines() {
    engine().routines().stopAllOf(*this);
}

}  // namespace engine
