#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"

namespace bus {

// One leg of a level's opening fly-through, between two markers of the scene, with the camera's
// components it switches off on the way and back on at its end.
struct CamAnimationFrame {
    static void describe(engine::RecordBuilder<CamAnimationFrame>& r) {
        r.name("CamAnimationFrame")
            .field("startTransform", &CamAnimationFrame::startTransform)
            .field("endTransform", &CamAnimationFrame::endTransform)
            .field("animationSpeed", &CamAnimationFrame::animationSpeed)
            .field("disableAtStart", &CamAnimationFrame::disableAtStart)
            .field("enableAtEnd", &CamAnimationFrame::enableAtEnd);
    }

    // Its rotation is also where the camera turns toward while the leg plays.
    engine::Ref<engine::SceneObject> startTransform;
    engine::Ref<engine::SceneObject> endTransform;
    float animationSpeed = 30;
    std::vector<std::string> disableAtStart;
    std::vector<std::string> enableAtEnd;
};

}  // namespace bus
