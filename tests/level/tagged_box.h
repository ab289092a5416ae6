#pragma once

#include <string>

#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/vec3.h"
#include "platform/engine/core/world.h"
#include "platform/engine/physics/box_collider.h"

namespace bustest {

// A solid one-metre box of that name and tag at `at`: a collider the test moves about by hand.
inline engine::SceneObject& taggedBox(engine::World& world, const std::string& name, const std::string& tag,
                                      engine::Vec3 at) {
    engine::SceneObject* o = nullptr;
    world.build([&] {
        o = &world.createObject(name);
        o->setTag(tag);
        o->setPosition(at);
        o->addComponent<engine::BoxCollider>();
    });
    return *o;
}

}  // namespace bustest
