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
// only turned toward a target walks to it. A door set swings its children, the door leaves, open at
// "OpenClose" 1 and shut at -1; 0 holds them where they are.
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

    void walk(float dt);
    void moveDoors(float dt);
    void poseLeaves();

    std::map<std::string, float, std::less<>> parameters_;
    std::vector<Leaf> leaves_;
    float openAmount_ = 0;
};

}  // namespace engine
