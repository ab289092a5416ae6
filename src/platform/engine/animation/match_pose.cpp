/*
 * Copies position and rotation from the first active anchor, so list order sets the priority; with
 * none active, the object stays where it is.
 */
#include "platform/engine/animation/match_pose.h"

#include "platform/engine/core/scene_object.h"

namespace engine {

const PoseAnchor* MatchPose::current() const {
    for (const PoseAnchor& anchor : anchors) {
        if (anchor.object && anchor.object->activeInHierarchy()) return &anchor;
    }
    return nullptr;
}

void MatchPose::apply() {
    if (const PoseAnchor* anchor = current()) {
        object().setPose(anchor->object->transformPoint(anchor->offset), anchor->object->rotation());
    }
}

}  // namespace engine
