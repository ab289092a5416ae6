#pragma once

#include "platform/engine/core/component.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/physics/collider.h"

namespace bus {

class PickFunctionality;

// On the trigger volume of a walking figure: notices the figure arriving, at a door of the bus when it
// boards ("Pick") or at its drop point when it has alighted ("Drop").
class CivilianTrigger : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<CivilianTrigger>& t);

    void onTriggerEnter(engine::Collider& other) override;

    bool check = false;

  private:
    void CommomTask();
    void board(PickFunctionality& pick);
    void arrive(PickFunctionality& pick);
    engine::SceneObject* figure();
};

}  // namespace bus
