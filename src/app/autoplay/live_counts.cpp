/*
 * Takes a snapshot of what the engine holds alive and compares it with another. of splits calls
 * and routines by the root of their component's object, exceeds judges the counts that must not
 * grow, and highest merges snapshots into a limit. The run-wide counts are carried along for text
 * but never judged.
 */
#include "app/autoplay/live_counts.h"

#include <algorithm>

#include "platform/engine/core/component.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"

namespace app {

// Persistence is read from the topmost ancestor, so a component deep under a persistent root is
// run-wide whatever its own object says.
bool LiveCounts::runWide(const engine::Component& component) {
    const engine::SceneObject* root = &component.object();
    while (root->parent())
        root = root->parent();
    return root->persistent();
}

LiveCounts LiveCounts::of(engine::Engine& engine) {
    // The exact opposite of runWide, so no component is counted on both sides.
    auto inScene = [](const engine::Component& c) { return !runWide(c); };
    LiveCounts counts;
    counts.objects = engine.world().objectCount();
    counts.handles = engine::HandleTable::instance().liveCount();
    counts.sceneCalls = engine.scheduler().pendingCountWhere(inScene);
    counts.sceneRoutines = engine.routines().runningCountWhere(inScene);
    counts.runWideCalls = engine.scheduler().pendingCountWhere(runWide);
    counts.runWideRoutines = engine.routines().runningCountWhere(runWide);
    return counts;
}

// Equal counts pass: against a limit of 812 objects, 812 is fine and 813 is not. One count above
// its limit is enough.
bool LiveCounts::exceeds(const LiveCounts& limit) const {
    return objects > limit.objects || handles > limit.handles || sceneCalls > limit.sceneCalls ||
           sceneRoutines > limit.sceneRoutines;
}

// Values are matched to fields by declaration order, so a reordered field must move here too.
// Objects 800 and 790 with handles 4000 and 4010 give 800 and 4010, a pair neither snapshot had.
LiveCounts LiveCounts::highest(const LiveCounts& a, const LiveCounts& b) {
    return {std::max(a.objects, b.objects),           std::max(a.handles, b.handles),
            std::max(a.sceneCalls, b.sceneCalls),     std::max(a.sceneRoutines, b.sceneRoutines),
            std::max(a.runWideCalls, b.runWideCalls), std::max(a.runWideRoutines, b.runWideRoutines)};
}

std::string LiveCounts::text() const {
    return "objects " + std::to_string(objects) + ", handles " + std::to_string(handles) + ", scene calls " +
           std::to_string(sceneCalls) + ", scene routines " + std::to_string(sceneRoutines) + " (run-wide " +
           std::to_string(runWideCalls) + " and " + std::to_string(runWideRoutines) + ")";
}

}  // namespace app
