/*
 * Steps through a route by showing one child object after another and aiming the arrow at it.
 * start hides the children and reveals the first, then each UpdateCheckPoint call from a
 * checkpoint's trigger reveals the next.
 */
#include "level/check_points_handling.h"

#include <string>

#include "level/arrow.h"
#include "platform/engine/core/log.h"

namespace bus {

void CheckPointsHandling::describe(engine::TypeBuilder<CheckPointsHandling>& t) {
    t.name("CheckPointsHandling")
        .field("checkpoints", &CheckPointsHandling::checkpoints)
        .field("index", &CheckPointsHandling::index)
        .op("UpdateCheckPoint", &CheckPointsHandling::UpdateCheckPoint);
}

void CheckPointsHandling::start() {
    // The list is rebuilt from the children, so entries set in scene data are dropped.
    checkpoints.clear();
    for (const auto& child : object().children()) {
        child->setActive(false);
        checkpoints.emplace_back(*child);
    }
    if (checkpoints.empty()) {
        log().error(object().path() + ": CheckPointsHandling: the route has no checkpoints");
        return;
    }
    reveal();
}

// Past the last checkpoint the route is over: nothing more is shown and the arrow keeps its target.
void CheckPointsHandling::UpdateCheckPoint() {
    if (index < 0 || static_cast<std::size_t>(index) >= checkpoints.size()) return;
    reveal();
}

void CheckPointsHandling::reveal() {
    // The caller must make sure that index lies within the list.
    engine::SceneObject* next = checkpoints[static_cast<std::size_t>(index)].get();
    if (next) {
        next->setActive(true);
        if (Arrow* arrow = Arrow::Instance.get()) arrow->Target = *next;
    } else {
        log().error(object().path() + ": CheckPointsHandling: checkpoint " + std::to_string(index) +
                    " is gone");
    }
    // index names the checkpoint to show next, not the one showing. With three checkpoints it is 1
    // after start and 3 once the last is up, where UpdateCheckPoint stops. It also moves past a
    // checkpoint that is gone.
    index += 1;
}

}  // namespace bus
