#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/ui/button.h"

namespace bus {

// A plain browser over its own children, one shown at a time, with previous and next buttons. It records
// no choice.
class VehicleSelection : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<VehicleSelection>& t) {
        t.name("VehicleSelection")
            .field("previousButton", &VehicleSelection::previousButton)
            .field("nextButton", &VehicleSelection::nextButton)
            .field("currentCar", &VehicleSelection::currentCar)
            .op("ChangeCar", &VehicleSelection::ChangeCar)
            .op("SelectCar", &VehicleSelection::SelectCar);
    }

    void awake() override;

    void ChangeCar(int _change);
    void SelectCar(int _index);

    engine::Ref<engine::Button> previousButton;
    engine::Ref<engine::Button> nextButton;

  private:
    int currentCar = 0;
};

}  // namespace bus
