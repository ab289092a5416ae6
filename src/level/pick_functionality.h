#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// The bus's side of the passengers: its four door targets, and the seated figures that show how full
// it is. Seats fill and empty as a ring, so the figures that leave are the ones that have sat longest.
class PickFunctionality : public engine::Component {
  public:
    static constexpr int kDoors = 4;

    static void describe(engine::TypeBuilder<PickFunctionality>& t);

    void start() override;

    engine::SceneObject* PickTarget(int index) const;
    void BusPassengerActive(int limit);
    void BusPassengerDrop(int limit);

    std::vector<engine::Ref<engine::SceneObject>> pick_target;
    std::vector<engine::Ref<engine::SceneObject>> passener;
    int total_pick_civilian = 0;
    int total_drop_civilian = 0;
    int pick_index = 0;
    int drop_index = 0;
    bool fisrt_time = false;

  private:
    static void wrap(int& index, int count);
    bool hasSeats() const;
    void setSeat(int& index, bool shown);
};

}  // namespace bus
