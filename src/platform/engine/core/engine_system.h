#pragma once

#include "platform/engine/core/system_slot.h"

namespace engine {

// A subsystem stepped by the engine at fixed points of the frame: physics, scene loading, the host's
// input and drawing. Systems run in the order of their slots (system_slot.h); two of one slot in the
// order they were added.
class EngineSystem {
  public:
    explicit EngineSystem(SystemSlot slot) : slot_(slot) {}
    virtual ~EngineSystem() = default;
    EngineSystem(const EngineSystem&) = delete;
    EngineSystem& operator=(const EngineSystem&) = delete;

    SystemSlot slot() const { return slot_; }

    virtual void onInput() {}                  // Start of the frame, after the main-thread queue.
    virtual void onFixedStep(float /*dt*/) {}  // After each fixed-update pass: step, sync, trigger events.
    virtual void onRender() {}                 // After the late-update pass.
    virtual void onFrameEnd() {}               // After the frame's destroys (a pending scene load).
    virtual void onApplicationPause(bool /*paused*/) {}

  private:
    SystemSlot slot_;
};

}  // namespace engine
