#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"

namespace engine {
class RigidBody;
}

namespace vehicle_physics {

// Freezes the rigid body of its object where it stands and lets it go again from rest.
class RigidBodyPause : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<RigidBodyPause>& t);

    void setPaused(bool paused);
    bool isPaused() const { return paused_; }
    void pause() { setPaused(true); }
    void release() { setPaused(false); }

    void start() override;

  private:
    engine::Ref<engine::RigidBody> body_;
    bool paused_ = false;
};

}  // namespace vehicle_physics
