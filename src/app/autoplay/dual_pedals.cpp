/*
 * Works the gear scheme through the finger, one small action per call. apply looks the scheme and
 * its controls up afresh each time, so a missing scheme or brake button makes it do nothing. Going
 * from one direction to the other therefore takes several calls.
 */
#include "app/autoplay/dual_pedals.h"

#include <string>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"
#include "vehicle/dual_control.h"

namespace app {

namespace {

std::string on(const char* control) {
    return std::string(DualPedals::kPanel) + "/" + control;
}

}  // namespace

bool DualPedals::shown() const {
    return scheme() && finger_.button(on("Race"));
}

bus::DualControl* DualPedals::scheme() const {
    return finger_.component<bus::DualControl>(kScheme);
}

// The wheel the scheme steers by, as the panel handed it over.
controls::SteeringWheel* DualPedals::wheel() const {
    bus::DualControl* pedals = scheme();
    return pedals ? pedals->steer_wheel.get() : nullptr;
}

void DualPedals::apply(Pedal pedal) const {
    bus::DualControl* pedals = scheme();
    engine::Button* brake = finger_.button(on("Brake"));
    if (!pedals || !brake) return;
    if (pedal == Pedal::Brake) {
        Finger::putDown(*brake);
        return;
    }
    Finger::lift(*brake);
    if (pedal == Pedal::Coast) return;
    // The accelerator waits for a later call that finds the gear right. As it latches, it is
    // tapped only while race is false; another tap would let it go.
    if (inGear(*pedals, pedal == Pedal::Forward) && !pedals->race) finger_.tap(on("Race"));
}

bool DualPedals::inGear(const bus::DualControl& pedals, bool forward) const {
    // Gear 0 counts as reverse. Wanting reverse in gear 2 sets the slider to 1, then to 0 once the
    // gear reads 1.
    if (forward == (pedals.gear > 0)) return true;
    if (auto* slider = finger_.slider(on("GearSlider"))) {
        slider->setValue(static_cast<float>(pedals.gear + (forward ? 1 : -1)));
    }
    return false;
}

}  // namespace app
