#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/op_arg.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/routine_handle.h"

namespace engine {

class Collider;
class Engine;
class Log;
class Routine;
class SceneObject;
class World;
struct TypeInfo;

// Base of every behaviour attached to a scene object. The engine calls the virtual hooks in the order the
// runtime rules give; a type takes part in the fixed, frame and late passes only if it overrides them.
class Component : public RefTarget {
  public:
    Component() = default;
    ~Component() override = default;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    SceneObject& object() const { return *object_; }
    Engine& engine() const;
    World& world() const;
    Log& log() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, on an object active in hierarchy, and past its creation call.
    bool isActiveAndEnabled() const { return live_; }

    // Calls a registered operation by name; false (with an error line) when the type has no such
    // operation or the argument does not fit.
    bool invoke(std::string_view operation, const OpArg& arg = {});

    // Delayed and repeating calls of a registered operation, on scaled game time.
    void callLater(std::string_view operation, float delay);
    void callRepeating(std::string_view operation, float delay, float period);
    void cancelCall(std::string_view operation);
    bool isCallPending(std::string_view operation) const;

    // Timed routines owned by this component, stopped when its object is deactivated or destroyed.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();

    template <class T>
    T* getComponent() const;

  private:
    friend class World;
    friend class SceneObject;
    friend class Scheduler;
    friend class RoutineRunner;

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    std::uint64_t orderKey_ = 0;  // Execution order, then scene order.
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;           // Active and enabled, hooks delivered.
    bool awaitingStart_ = false;  // In the start pass's list.
    bool destroyed_ = false;
    unsigned listedPasses_ = 0;  // Frame passes this component is in.
    int pendingCalls_ = 0;       // Delayed calls waiting for it, so cancels can skip the search.
    std::vector<std::uint64_t> routines_;
};

}  // namespace engine
