#include "frontend/vehicle_selection.h"

#include "platform/engine/core/scene_object.h"

namespace bus {

void VehicleSelection::awake() {
    SelectCar(0);
}

// The ends are guarded by the buttons alone: neither is pressable there.
void VehicleSelection::ChangeCar(int _change) {
    currentCar += _change;
    SelectCar(currentCar);
}

void VehicleSelection::SelectCar(int _index) {
    const int count = static_cast<int>(object().childCount());
    if (previousButton) previousButton->interactable = _index != 0;
    if (nextButton) nextButton->interactable = _index + 1 != count;
    for (int i = 0; i < count; ++i)
        object().child(static_cast<std::size_t>(i))->setActive(i == _index);
}

}  // namespace bus
