#pragma once

#include <string>

#include "platform/engine/box_collider.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/vec3.h"
#include "platform/engine/world.h"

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
