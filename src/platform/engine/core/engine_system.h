#pragma once

namespace engine {

// A subsystem stepped by the engine at fixed points of the frame: physics, scene loading, the host's
// input and drawing. Systems run in the order they were added.
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;

    virtual void onInput() {}                  // Start of the frame, after the main-thread queue.
    virtual void onFixedStep(float /*dt*/) {}  // After each fixed-update pass: step, sync, trigger events.
    virtual void onRender() {}                 // After the late-update pass.
    virtual void onFrameEnd() {}               // After the frame's destroys (a pending scene load).
    virtual void onApplicationPause(bool /*paused*/) {}
};

}  // namespace engine
