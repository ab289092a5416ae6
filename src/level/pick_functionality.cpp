#include "level/pick_functionality.h"

#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/core/log.h"

namespace bus {

void PickFunctionality::describe(engine::TypeBuilder<PickFunctionality>& t) {
    t.name("PickFunctionality")
        .field("pick_target", &PickFunctionality::pick_target)
        .field("passener", &PickFunctionality::passener)
        .field("total_pick_civilian", &PickFunctionality::total_pick_civilian)
        .field("total_drop_civilian", &PickFunctionality::total_drop_civilian)
        .field("pick_index", &PickFunctionality::pick_index)
        .field("drop_index", &PickFunctionality::drop_index)
        .field("fisrt_time", &PickFunctionality::fisrt_time)
        .op("BusPassengerActive", &PickFunctionality::BusPassengerActive)
        .op("BusPassengerDrop", &PickFunctionality::BusPassengerDrop);
}

// The bus leaves the depot with eight or nine passengers aboard.
void PickFunctionality::start() {
    BusPassengerActive(engine().random().range(8, 10));
}

engine::SceneObject* PickFunctionality::PickTarget(int index) const {
    engine::SceneObject* target = index >= 0 && static_cast<std::size_t>(index) < pick_target.size()
                                      ? pick_target[index].get()
                                      : nullptr;
    if (!target)
        log().error(object().path() + ": PickFunctionality.pick_target has no door " + std::to_string(index));
    return target;
}

// The first seats shown start at a random place in the ring, so buses do not all look alike.
void PickFunctionality::BusPassengerActive(int limit) {
    if (!fisrt_time) {
        const int start = engine().random().range(0, 10);
        pick_index = start;
        drop_index = start;
        fisrt_time = true;
    }
    if (!hasSeats()) return;
    for (int i = 0; i < limit; ++i)
        setSeat(pick_index, true);
}

void PickFunctionality::BusPassengerDrop(int limit) {
    if (!hasSeats()) return;
    for (int i = 0; i < limit; ++i)
        setSeat(drop_index, false);
}

// A counter past the last seat, which the random start can give on a small bus, goes round to seat 0.
void PickFunctionality::wrap(int& index, int count) {
    if (index >= count || index < 0) index = 0;
}

bool PickFunctionality::hasSeats() const {
    if (!passener.empty()) return true;
    log().error(object().path() + ": PickFunctionality.passener holds no seated figures");
    return false;
}

void PickFunctionality::setSeat(int& index, bool shown) {
    wrap(index, static_cast<int>(passener.size()));
    if (engine::SceneObject* figure = passener[static_cast<std::size_t>(index)].get())
        figure->setActive(shown);
    ++index;
}

}  // namespace bus
