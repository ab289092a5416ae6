#pragma once

#include <cstdint>
#include <map>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/scroll_strip.h"
#include "platform/engine/ui/slider.h"

namespace engine {
class Engine;
}

namespace desktop {

// Fingers on the canvas: each keeps what it came down on until it lifts. On a button it holds the
// button (a pedal acts for as long as that lasts) and clicks it when it lifts over it; on a slider it drags
// the value; on a wheel it turns the wheel; on a scroll strip, or a button of one that it moves off, it
// slides the strip; on nothing, it is the engine's pointer (camera orbit).
// Keys and pad buttons that stand for on-screen buttons hold them as fingers do.
class PointerInput {
  public:
    using FingerId = std::int64_t;
    static constexpr FingerId kMouse = -1;

    explicit PointerInput(engine::Engine& engine) : engine_(engine) {}

    // Canvas units: 1920x1080, origin at the centre, y up.
    void down(FingerId finger, float x, float y);
    void move(FingerId finger, float x, float y);
    void up(FingerId finger, float x, float y);
    // Every finger lets go without clicking: the window lost them (focus gone, scene swapped away).
    void cancelAll();

    // A finger that stays on `button` wherever it goes, as a key held for it; `click` on release.
    void hold(FingerId holder, engine::Button& button);
    void release(FingerId holder, bool click);
    bool holds(FingerId finger) const { return grips_.contains(finger); }
    // The button `finger` keeps, or nullptr.
    engine::Button* heldButton(FingerId finger) const;

  private:
    struct Grip {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Slider> slider;
        engine::Ref<controls::SteeringWheel> wheel;
        engine::Ref<engine::ScrollStrip> strip;
        float downX = 0;
        bool scrolling = false;
        bool camera = false;
    };

    Grip grab(float x, float y);
    void letGo(FingerId finger, const Grip& grip);
    void scroll(FingerId finger, Grip& grip, float x);
    bool buttonHeldByOther(FingerId finger, const engine::Button& button) const;
    bool cameraTaken() const;

    engine::Engine& engine_;
    std::map<FingerId, Grip> grips_;
};

}  // namespace desktop
