#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/core/vec3.h"

namespace engine {

// Where a MatchPose object sits when one of its anchors is the one in use: at `offset` in the anchor
// object's space, turned like it.
struct PoseAnchor {
    Ref<SceneObject> object;
    Vec3 offset;

    static void describe(RecordBuilder<PoseAnchor>& r) {
        r.name("PoseAnchor").field("object", &PoseAnchor::object).field("offset", &PoseAnchor::offset);
    }
};

// Keeps its object on the first anchor whose object is active, so one set of objects can ride on
// whichever of several alternatives the scene switched on. Placed before each physics step, so trigger
// volumes ride along, and again before drawing.
class MatchPose : public Component {
  public:
    static void describe(TypeBuilder<MatchPose>& t) {
        t.name("MatchPose").field("anchors", &MatchPose::anchors);
    }

    void start() override { apply(); }
    void fixedUpdate() override { apply(); }
    void lateUpdate() override { apply(); }

    // The anchor in use, or nullptr when none of their objects is active.
    const PoseAnchor* current() const;

    std::vector<PoseAnchor> anchors;

  private:
    void apply();
};

}  // namespace engine
