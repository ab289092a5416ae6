#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"

namespace controls {

// An on-screen steering wheel turned by a finger or by keys. Its rectangle lies on the 1920x1080
// canvas (origin at the centre, y up) around its object's world x and y. Angles are degrees, clockwise
// positive, and accumulate past half a turn so the wheel can be turned several times round.
class SteeringWheel : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SteeringWheel>& t);

    float maximumAngle = 450;  // Either way from the centre.
    float returnSpeed = 540;   // Degrees per second back to the centre once let go.
    float axisSpeed = 540;     // Degrees per second toward where held keys or a stick point.
    float width = 300;
    float height = 300;

    float angle() const { return angle_; }
    bool isHeld() const { return held_; }
    bool contains(float x, float y) const;

    // Takes hold when the pointer comes down inside the rectangle; returns whether it did.
    bool pointerDown(float x, float y);
    // Turns by how far the pointer went round the centre since the last call.
    void pointerDrag(float x, float y);
    void pointerUp();
    // Keys or a stick: -1..1 of the maximum; 0 lets the wheel return to the centre.
    void setAngleFromAxis(float axis);

    void start() override;
    void update() override;
    void onDisable() override;

  private:
    // The pointer's direction from the centre, or false when it is too close to have one.
    bool pointerBearing(float x, float y, float& degrees) const;
    void turnToward(float target, float speed);

    float angle_ = 0;
    float axis_ = 0;
    bool held_ = false;
    bool hasBearing_ = false;
    float lastBearing_ = 0;
};

}  // namespace controls
