/*
 * Switches the bus's lamp groups and keeps the matching button flashing. Each press flips a state
 * flag, sets the lamps from it and, except for the headlights, passes the new state to the one
 * BlinkingEffect that all these buttons share. Both indicators run through the same routine with
 * their sides swapped.
 */
#include "vehicle/bus_lights.h"

#include "progress/scene_data.h"

namespace bus {

void BusLights::describe(engine::TypeBuilder<BusLights>& t) {
    t.name("BusLights")
        .field("blink", &BusLights::blink)
        .field("LeftIndicatorLights", &BusLights::LeftIndicatorLights)
        .field("RightIndicatorLights", &BusLights::RightIndicatorLights)
        .field("HeadLights", &BusLights::HeadLights)
        .field("left_indicator", &BusLights::left_indicator)
        .field("right_indicator", &BusLights::right_indicator)
        .field("alert", &BusLights::alert)
        .field("headlights", &BusLights::headlights)
        .op("Alert", &BusLights::Alert)
        .op("LeftIndicator", &BusLights::LeftIndicator)
        .op("Rightndicator", &BusLights::Rightndicator)
        .op("Headlights", &BusLights::Headlights);
}

// The hazard lights borrow both indicators' lamps and leave the indicator switches as they were.
void BusLights::Alert() {
    alert = !alert;
    light(LeftIndicatorLights, alert);
    light(RightIndicatorLights, alert);
    flash(alert, kAlertSlot);
}

void BusLights::LeftIndicator() {
    indicator(left_indicator, LeftIndicatorLights, right_indicator, RightIndicatorLights, kLeftSlot);
}

void BusLights::Rightndicator() {
    indicator(right_indicator, RightIndicatorLights, left_indicator, LeftIndicatorLights, kRightSlot);
}

void BusLights::Headlights() {
    headlights = !headlights;
    light(HeadLights, headlights);
}

void BusLights::indicator(bool& own, const engine::Ref<engine::SceneObject>& lamps, bool& other,
                          const engine::Ref<engine::SceneObject>& other_lamps, int slot) {
    own = !own;
    light(lamps, own);
    // With left on, a press of right sets right, clears left and puts its lamps out. A second
    // press of right only switches right off.
    if (own) {
        other = false;
        light(other_lamps, false);
        // Clearing the flag is enough, as both lamp groups were set just above. The next press of
        // Alert then switches the hazard lights on.
        alert = false;
    }
    // The flasher holds a single wanted slot and a single on/off flag, so this replaces what an
    // earlier press asked for.
    flash(own, slot);
}

void BusLights::flash(bool value, int slot) {
    if (BlinkingEffect* flasher = scene_data::assigned(*this, blink, "blink"))
        flasher->ButtonBlinking(value, slot);
}

// An unset lamp group is passed over quietly, while an unset flasher gets an error line.
void BusLights::light(const engine::Ref<engine::SceneObject>& lamps, bool on) {
    if (lamps) lamps->setActive(on);
}

}  // namespace bus
