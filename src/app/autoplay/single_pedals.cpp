#include "app/autoplay/single_pedals.h"

#include <string>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/button.h"
#include "vehicle/single_control.h"

namespace app {

namespace {

std::string on(const char* control) {
    return std::string(SinglePedals::kPanel) + "/" + control;
}

}  // namespace

bool SinglePedals::shown() const {
    return scheme() && finger_.button(on("Accelerator"));
}

bus::SingleControl* SinglePedals::scheme() const {
    return finger_.component<bus::SingleControl>(kPanel);
}

// The wheel the scheme steers by: its panel's, beside the pedals.
controls::SteeringWheel* SinglePedals::wheel() const {
    bus::SingleControl* pedals = scheme();
    return pedals ? pedals->steer_wheel.get() : nullptr;
}

// The handbrake is a toggle, so it is tapped only when it is the wrong way for what the foot wants.
void SinglePedals::apply(Pedal pedal) const {
    bus::SingleControl* pedals = scheme();
    engine::Button* accelerator = finger_.button(on("Accelerator"));
    engine::Button* reverse = finger_.button(on("Reverse"));
    if (!pedals || !accelerator || !reverse) return;
    const bool moving = pedal == Pedal::Forward || pedal == Pedal::Reverse;
    if ((moving && pedals->brake) || (pedal == Pedal::Brake && !pedals->brake)) finger_.tap(on("Handbrake"));
    if (pedal != Pedal::Forward) Finger::lift(*accelerator);
    if (pedal != Pedal::Reverse) Finger::lift(*reverse);
    if (pedal == Pedal::Forward && pedals->velocity != 1) Finger::putDown(*accelerator);
    if (pedal == Pedal::Reverse && pedals->velocity != -1) Finger::putDown(*reverse);
}

}  // namespace app
