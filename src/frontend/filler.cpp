/*
 * Sets the bar's x scale to 0 on each enable and leaves y and z at 1, so it reappears empty.
 */
#include "frontend/filler.h"

#include "frontend/screen_support.h"

namespace bus {

void Filler::onEnable() {
    if (engine::SceneObject* bar = scene_data::assigned(*this, FillBar, "FillBar"))
        bar->setLocalScale({0, 1, 1});
}

}  // namespace bus
