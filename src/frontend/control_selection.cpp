#include "frontend/control_selection.h"

#include "frontend/screen_support.h"
#include "platform/engine/core/log.h"
#include "progress/data_storage.h"
#include "progress/driving_control.h"
#include "progress/level_storage.h"

namespace bus {

// Free drive arrives here with no career level (-1), so it keeps the lock.
void ControlSelection::start() {
    if (!dualOpen()) return;
    log().info("!!!!!!!!!!!!!!!!!!!!!!!!!!!");
    screen::setActive(scene_data::assigned(*this, btn, "btn"), false);
}

bool ControlSelection::dualOpen() const {
    const DataStorage* storage = levelStorage(*this);
    return storage && storage->current_level >= kFirstDualLevel;
}

void ControlSelection::ControlsHandling(std::string name) {
    if (name == "Back") {
        Back();
        return;
    }
    const bool single = name == "Single";
    if (!single && !(name == "Dual" && dualOpen())) return;
    if (DataStorage* storage = levelStorage(*this)) {
        storage->DrivingMode(single ? DrivingControl::SingleControl : DrivingControl::DualControl);
    }
    screen::loadRelative(*this, 1);
    screen::sendEvent(single ? "singleCntrl" : "dualCntrl");
}

// Back where the player came from: career passed the level screen, free drive went past it.
void ControlSelection::Back() {
    const DataStorage* storage = levelStorage(*this);
    const bool freeDrive = storage && storage->current_mode == 1;
    screen::loadRelative(*this, freeDrive ? -2 : -1);
}

}  // namespace bus
