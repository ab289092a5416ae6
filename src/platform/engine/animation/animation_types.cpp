/*
 * Adds the three animation components to the one shared registry; each component's static describe
 * function gives its name and its fields.
 */
#include "platform/engine/animation/animation_types.h"

#include "platform/engine/animation/animator.h"
#include "platform/engine/animation/match_pose.h"
#include "platform/engine/animation/simple_animation.h"
#include "platform/engine/core/type_registry.h"

namespace engine {

void registerAnimationTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<Animator>();
    registry.add<SimpleAnimation>();
    registry.add<MatchPose>();
}

}  // namespace engine
