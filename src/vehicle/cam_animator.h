#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "vehicle/cam_animation.h"

namespace bus {

// Flies the camera through the level's markers when a level opens, one fly-through per career level,
// with a button to skip it.
class CamAnimator : public engine::Component {
  public:
    static constexpr float kStartDelay = 1;
    // Closer than this to a leg's end marker, the leg is over.
    static constexpr float kArrival = 1;
    static constexpr float kTurnRate = 0.5f;

    static void describe(engine::TypeBuilder<CamAnimator>& t);

    void start() override;

    void startAnimationAtIndex(int index);
    void updateAnimation();
    void Skip();

    const CamAnimation& currentAnimation() const;
    const CamAnimationFrame& currentAnimationFrame() const;

    std::vector<CamAnimation> animations;
    int currentAnimationIndex = 0;
    int currentAnimationFrameIndex = 0;
    // The period of the step in seconds, whatever the name says.
    float framesPerSecond = 0.1f;
    engine::Ref<engine::SceneObject> skip_btn;

  private:
    void prepAnimation();
    void disableRequiredScripts();
    void enableRequiredScripts();

    void switchScripts(const std::vector<std::string>& names, bool enabled);
    bool playable(int index) const;
    bool playing() const;
    int lastFrameIndex() const;
    bool atLastFrame() const;
    void nextFrame();
    void finish();
    void showSkip(bool shown);
    void step(float dt);
};

}  // namespace bus
