#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/capsule_collider.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/mesh_collider.h"
#include "platform/engine/physics/physics_world.h"
#include "platform/engine/physics/rigid_body.h"
#include "platform/engine/physics/sphere_collider.h"

namespace physicstest {

using engine::Vec3;

struct TriggerNote {
    std::string self, event, other, otherTag;
};

// Notes every trigger event its object receives, in one journal shared by all.
class TriggerJournal : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<TriggerJournal>& t) { t.name("TriggerJournal"); }

    static std::vector<TriggerNote>& notes() {
        static std::vector<TriggerNote> all;
        return all;
    }
    // "<self> enter <other>", one a note.
    static std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& n : notes())
            out.push_back(n.self + " " + n.event + " " + n.other);
        return out;
    }

    void onTriggerEnter(engine::Collider& other) override { note("enter", other); }
    void onTriggerExit(engine::Collider& other) override { note("exit", other); }

  private:
    void note(const char* event, engine::Collider& other) {
        notes().push_back({object().name(), event, other.object().name(), other.object().tag()});
    }
};

// Moves its object at a steady velocity in the fixed step, the way game code moves things.
class Mover : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<Mover>& t) {
        t.name("Mover").field("velocity", &Mover::velocity);
    }
    void fixedUpdate() override {
        object().setPosition(object().position() + velocity * engine().time().fixedDeltaTime());
    }
    Vec3 velocity;
};

enum class Shape { Box, Sphere, Capsule };

// Names each case of a table after its `name`.
inline constexpr auto kCaseName = [](const auto& info) { return std::string(info.param.name); };

class PhysicsFixture : public enginetest::EngineFixture {
  protected:
    PhysicsFixture() { TriggerJournal::notes().clear(); }

    engine::PhysicsWorld& physics() { return engine.system<engine::PhysicsWorld>(); }

    // A component whose fields are set before it gets its creation calls, as scene loading does.
    template <class T, class Setup>
    T& add(engine::SceneObject& o, Setup&& setup) {
        T* c = nullptr;
        engine.world().build([&] {
            c = o.addComponent<T>();
            setup(*c);
        });
        return *c;
    }
    template <class T>
    T& add(engine::SceneObject& o) {
        return add<T>(o, [](T&) {});
    }

    // An object with a collider of about `size` across and a journal.
    engine::SceneObject& shaped(const std::string& name, Shape shape, Vec3 position, float size, bool trigger,
                                engine::SceneObject* parent = nullptr) {
        engine::SceneObject& o = object(name, parent);
        o.setPosition(position);
        add<TriggerJournal>(o);
        switch (shape) {
            case Shape::Box:
                add<engine::BoxCollider>(o, [&](auto& c) {
                    c.size = {size, size, size};
                    c.isTrigger = trigger;
                });
                break;
            case Shape::Sphere:
                add<engine::SphereCollider>(o, [&](auto& c) {
                    c.radius = size / 2;
                    c.isTrigger = trigger;
                });
                break;
            case Shape::Capsule:
                add<engine::CapsuleCollider>(o, [&](auto& c) {
                    c.radius = size / 4;
                    c.height = size;
                    c.isTrigger = trigger;
                });
                break;
        }
        return o;
    }
    engine::SceneObject& box(const std::string& name, Vec3 position, float size, bool trigger = false,
                             engine::SceneObject* parent = nullptr) {
        return shaped(name, Shape::Box, position, size, trigger, parent);
    }

    engine::RigidBody& body(engine::SceneObject& o,
                            engine::RigidBodyKind kind = engine::RigidBodyKind::Dynamic) {
        return add<engine::RigidBody>(o, [&](auto& b) { b.kind = kind; });
    }

    // A square of two triangles, `half` metres each way from the object's origin, facing up.
    engine::SceneObject& meshFloor(const std::string& name, float half) {
        engine::SceneObject& o = object(name);
        add<engine::MeshCollider>(o, [&](auto& m) {
            m.vertices = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
            m.triangles = {0, 2, 1, 0, 3, 2};
        });
        return o;
    }

    void noGravity() { physics().setGravity(Vec3::zero()); }
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace physicstest
