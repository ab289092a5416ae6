#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace engine {

class SceneObject;

enum class AnimatorController { None, WalkingFigure, DoorSet };

void describe(EnumBuilder<AnimatorController>& e);

// Named float parameters that the chosen controller turns into motion, on scaled game time.
// A walking figure moves along its forward axis at "Forward" times its walk speed, so a figure that is
// only turned toward a target walks to it; its children "Arm L", "Arm R", "Leg L" and "Leg R" swing
// with its stride while it walks and come back to hang still when it stops. A door set swings its children,
// the door leaves, open at "OpenClose" 1 and shut at -1; 0 holds them where they are.
class Animator : public Component {
  public:
    static constexpr const char* kForward = "Forward";
    static constexpr const char* kOpenClose = "OpenClose";

    static void describe(TypeBuilder<Animator>& t) {
        t.name("Animator")
            .field("controller", &Animator::controller)
            .field("walkSpeed", &Animator::walkSpeed)
            .field("openTime", &Animator::openTime)
            .field("doorOpenAngle", &Animator::doorOpenAngle)
            .field("doorSlide", &Animator::doorSlide);
    }

    void awake() override;
    void update() override;

    void setFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float getFloat(std::string_view name) const;
    // How far the doors are open: 0 shut, 1 open.
    float openAmount() const { return openAmount_; }
    // Degrees the limbs swing at this moment, forward for the left leg and right arm.
    float limbSwing() const { return swing_; }

    static constexpr float kStrideLength = 1.4f;  // Metres walked per full swing of the legs.
    static constexpr float kMaxSwing = 28;        // Degrees either way at a full walk.

    AnimatorController controller = AnimatorController::None;
    float walkSpeed = 1.2f;    // m/s
    float openTime = 0.6f;     // s
    float doorOpenAngle = 90;  // degrees
    Vec3 doorSlide;

  private:
    struct Leaf {
        Ref<SceneObject> object;
        Vec3 closedPosition;
        Quat closedRotation;
    };

    struct Limb {
        Ref<SceneObject> object;
        Quat rest;
        float side;  // +1 swings forward with the left leg, -1 against it.
    };

    void walk(float dt);
    void swingLimbs(float speed, float dt);
    void moveDoors(float dt);
    void poseLeaves();

    std::map<std::string, float, std::less<>> parameters_;
    std::vector<Leaf> leaves_;
    float openAmount_ = 0;
    std::vector<Limb> limbs_;
    float stride_ = 0;  // Radians of the walking cycle.
    float swing_ = 0;
};

}  // namespace engine
