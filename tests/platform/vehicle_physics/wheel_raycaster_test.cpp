/*
 * Compares two ways the wheel raycaster can answer the same ray and demands identical results. The
 * fixture fills a bare Bullet world with random boxes, a triangle, a trigger and two dynamic
 * bodies, one of them the chassis. One caster is bracketed by beginStep and endStep around each
 * cast, the other is used without them. A closing count makes sure that enough rays hit something
 * and enough were long, as two casters that both miss would agree without proving much.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/vehicle_physics/wheel_raycaster.h"

namespace {

// A chassis above a patch of road: boxes of several sizes and turns, a ramp of triangles, a trigger
// volume and a second car's body; Bullet's world keeps all of it.
class WheelRays : public ::testing::Test {
  protected:
    WheelRays()
        : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        // A fixed seed, so a failing ray number points at the same scene and ray when the test
        // runs again.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> spread(-4, 4), size(0.2f, 2), turn(-0.3f, 0.3f);
        for (int i = 0; i < 40; ++i) {
            btTransform place(btQuaternion(turn(rng), turn(rng), turn(rng)),
                              btVector3(spread(rng), -1 + turn(rng), spread(rng)));
            add(std::make_unique<btBoxShape>(btVector3(size(rng), 0.2f, size(rng))), place, 0);
        }
        mesh_.addTriangle({-3, -0.5f, -3}, {3, -0.2f, -3}, {3, -0.5f, 3});
        add(std::make_unique<btBvhTriangleMeshShape>(&mesh_, true), btTransform::getIdentity(), 0);
        btRigidBody& trigger =
            add(std::make_unique<btBoxShape>(btVector3(2, 2, 2)), btTransform::getIdentity(), 0);
        trigger.setCollisionFlags(trigger.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        add(std::make_unique<btBoxShape>(btVector3(1, 0.5f, 2)),
            btTransform(btQuaternion::getIdentity(), {3, 0, 0}), 900);
        chassis_ = &add(std::make_unique<btBoxShape>(btVector3(1.2f, 0.4f, 3)),
                        btTransform(btQuaternion(0.2f, 0, 0), {0, 0.8f, 0}), 1000);
        // The world is never stepped, so the bounding boxes and overlapping pairs that a step
        // would refresh are brought up to date by hand.
        world_.updateAabbs();
        world_.computeOverlappingPairs();
    }

    ~WheelRays() override {
        // Members are destroyed in reverse order, so the bodies go before world_. Taking them out
        // first keeps the world from touching freed bodies in its own destructor.
        for (auto& body : bodies_)
            world_.removeRigidBody(body.get());
    }

    btRigidBody& add(std::unique_ptr<btCollisionShape> shape, const btTransform& place, btScalar mass) {
        btVector3 inertia(0, 0, 0);
        // Mass 0 marks a static body, which needs no inertia. The triangle mesh shape must stay on
        // that path, as Bullet cannot compute inertia for it.
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(mass, nullptr, shape.get(), inertia);
        body->setWorldTransform(place);
        world_.addRigidBody(body.get());
        shapes_.push_back(std::move(shape));
        bodies_.push_back(std::move(body));
        // The vector owns pointers, so the returned reference, and chassis_ with it, stays valid
        // when the vector grows.
        return *bodies_.back();
    }

    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    // The triangle shape refers to this mesh without copying it, so it is declared before shapes_
    // in order to outlive it.
    btTriangleMesh mesh_;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
    btRigidBody* chassis_ = nullptr;
};

struct Answer {
    const void* object;
    btScalar fraction;
    btVector3 normal;
};

// A miss gets a fraction of 1 and a zero normal, so two misses compare equal whatever the casts
// left in their result.
Answer cast(vehicle_physics::WheelRaycaster& rays, const btVector3& from, const btVector3& to) {
    btVehicleRaycaster::btVehicleRaycasterResult result;
    const void* object = rays.castRay(from, to, result);
    return {object, object ? result.m_distFraction : 1,
            object ? result.m_hitNormalInWorld : btVector3(0, 0, 0)};
}

// Gathering the neighbourhood once a step must not change a single answer, for rays inside it and for
// the long ones that fall back on a search of the whole world.
TEST_F(WheelRays, GatheredOnceAStepTheyHitWhatASearchOfTheWorldHits) {
    vehicle_physics::WheelRaycaster gathered(world_, *chassis_), searching(world_, *chassis_);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-1.5f, 1.5f), along(-3.5f, 3.5f), depth(0.5f, 2.5f);
    int hits = 0, longRays = 0;
    for (int i = 0; i < 2000; ++i) {
        const btVector3 from(across(rng), 0.6f, along(rng));
        // Each tenth ray is 12 long, 200 of the 2000, and only those pass the count of rays over
        // 10. The others reach between 0.5 and 2.5 down.
        const btScalar reach = i % 10 == 0 ? 12 : depth(rng);
        const btVector3 to = from - btVector3(0, reach, 0);
        gathered.beginStep(1.5f);
        Answer a = cast(gathered, from, to);
        gathered.endStep();
        Answer b = cast(searching, from, to);
        // Exact equality, with no tolerance even for the fraction and the normal: gathering may
        // save work but not alter a result.
        ASSERT_EQ(a.object, b.object) << "ray " << i;
        ASSERT_EQ(a.fraction, b.fraction) << "ray " << i;
        ASSERT_EQ(a.normal, b.normal) << "ray " << i;
        hits += a.object != nullptr;
        longRays += reach > 10;
    }
    EXPECT_GT(hits, 1000) << "the rays must mostly land on something to compare";
    EXPECT_GT(longRays, 100);
}

}  // namespace
