#pragma once

#include <optional>

#include "app/autoplay/dual_pedals.h"
#include "app/autoplay/finger.h"
#include "app/autoplay/pedal.h"
#include "app/autoplay/single_pedals.h"
#include "app/autoplay/task_bays.h"
#include "platform/engine/core/vec3.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace app {

// Drives the bus as a player would, with the on-screen wheel and pedals of whichever scheme is shown:
// it pursues the checkpoint the guidance arrow shows or the bay of the current stop, whichever is
// nearer, slows for turns and bays, and backs off for a moment when the bus is stuck against something.
class DrivingAutopilot {
  public:
    static constexpr float kCruise = 9;         // m/s
    static constexpr float kTurning = 4;        // m/s, when the target is well off the nose
    static constexpr float kIntoBay = 3;        // m/s, near a bay
    static constexpr float kBayApproach = 25;   // m
    static constexpr float kFullLock = 35;      // degrees off the nose that take the wheel to its stop
    static constexpr double kStuckAfter = 3;    // s spent within kStuckRadius of one place
    static constexpr float kStuckRadius = 1.5;  // m
    static constexpr double kBackOff = 2;       // s in reverse, one more for each retry in a row

    // What the foot and the hands do this frame: the pedal, and the wheel as -1..1 of its full lock.
    struct Command {
        Pedal pedal = Pedal::Coast;
        float axis = 0;
    };

    explicit DrivingAutopilot(engine::Engine& engine);

    void step(double now);
    // What step would do now, left to the caller to do with its own fingers (a browser's touches);
    // nothing while no driving scheme is shown. It keeps track of being stuck as step does.
    std::optional<Command> decide(double now);

  private:
    std::optional<engine::Vec3> target(const engine::SceneObject& bus, bool& isBay);
    float bearingTo(const engine::SceneObject& bus, engine::Vec3 point) const;
    float wantedSpeed(float bearing, float distance, bool isBay) const;
    Pedal choosePedal(engine::Vec3 at, float speed, float wanted, double now);
    bool stuck(engine::Vec3 at, double now);
    void drive(const Command& command);

    Finger finger_;
    SinglePedals single_;
    DualPedals dual_;
    TaskBays bays_;
    engine::Vec3 anchor_;  // Where the bus was when it last made headway, and when.
    double anchoredAt_ = 0;
    double reverseUntil_ = -1;
    int retries_ = 0;  // Back-offs since the bus last got going.
};

}  // namespace app
