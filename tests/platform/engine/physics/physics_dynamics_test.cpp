#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_dynamics.h"

namespace {

constexpr float kStep = 1.0f / 60;

// One Bullet world, of our kind or Bullet's own, with bodies that come and go as scenes add and remove
// them: taking one out leaves the world's list of objects and its list of movers out of step.
template <class World>
class Bodies {
  public:
    Bodies() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
        world_.setForceUpdateAllAabbs(false);
    }
    ~Bodies() {
        for (auto& body : bodies_) {
            if (body->isInWorld()) world_.removeRigidBody(body.get());
        }
    }

    enum class Kind { Static, Kinematic, Dynamic };

    btRigidBody& add(Kind kind, btVector3 at) {
        const float mass = kind == Kind::Dynamic ? 1.0f : 0.0f;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape_.calculateLocalInertia(mass, inertia);
        auto body = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(mass, nullptr, &shape_, inertia));
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        body->setDamping(0.05f, 0.1f);
        bodies_.push_back(std::move(body));
        put(*bodies_.back(), kind);
        return *bodies_.back();
    }

    // Out of the world and in again as another kind, as the physics world changes a body's kind.
    void put(btRigidBody& body, Kind kind) {
        if (body.isInWorld()) world_.removeRigidBody(&body);
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        if (kind == Kind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (kind == Kind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setCollisionFlags(flags);
        world_.addRigidBody(&body);
        if (kind == Kind::Kinematic) body.forceActivationState(DISABLE_DEACTIVATION);
        if (kind == Kind::Static) body.forceActivationState(ISLAND_SLEEPING);
    }

    static void moveBy(btRigidBody& body, btVector3 by) {
        btTransform t = body.getWorldTransform();
        t.setOrigin(t.getOrigin() + by);
        body.setWorldTransform(t);
    }

    World& world() { return world_; }
    const std::vector<std::unique_ptr<btRigidBody>>& bodies() const { return bodies_; }

  private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    World world_;
    btBoxShape shape_{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

using Ours = Bodies<engine::PhysicsDynamics>;
using Bullets = Bodies<btDiscreteDynamicsWorld>;

// Where the broadphase holds the body's box to be, by its centre.
float boxCentreX(const btRigidBody& body) {
    const btBroadphaseProxy& proxy = *body.getBroadphaseHandle();
    return (proxy.m_aabbMin.x() + proxy.m_aabbMax.x()) / 2;
}

TEST(PhysicsDynamics, EveryMoverInTheWorldHasItsBoxFollowItAfterBodiesComeAndGo) {
    Ours ours;
    using Kind = Ours::Kind;
    btRigidBody& first = ours.add(Kind::Kinematic, {0, 0, 0});
    ours.add(Kind::Static, {100, 0, 0});
    btRigidBody& second = ours.add(Kind::Kinematic, {200, 0, 0});
    ours.add(Kind::Static, {300, 0, 0});
    ours.world().stepSimulation(kStep, 0);

    // Out goes the first mover: the last object of the world's list fills its place there, the last
    // mover its place among the movers. Then a mover that was never stepped comes in.
    ours.world().removeRigidBody(&first);
    btRigidBody& third = ours.add(Kind::Kinematic, {400, 0, 0});
    ours.put(second, Kind::Kinematic);
    for (btRigidBody* mover : {&second, &third})
        Ours::moveBy(*mover, {50, 0, 0});
    ours.world().stepSimulation(kStep, 0);
    EXPECT_FLOAT_EQ(boxCentreX(second), 250);
    EXPECT_FLOAT_EQ(boxCentreX(third), 450);

    // One more comes in with nothing taken out.
    btRigidBody& fourth = ours.add(Kind::Kinematic, {600, 0, 0});
    for (btRigidBody* mover : {&third, &fourth})
        Ours::moveBy(*mover, {50, 0, 0});
    ours.world().stepSimulation(kStep, 0);
    EXPECT_FLOAT_EQ(boxCentreX(third), 500);
    EXPECT_FLOAT_EQ(boxCentreX(fourth), 650);
}

// The shortcuts leave out walks, never results: crates stacked on a static floor, pushed by a
// kinematic body, with bodies changing kind and leaving on the way, end every step in exactly the
// poses, islands and sleep states that Bullet's own world gives them.
TEST(PhysicsDynamics, StepsToTheSameBitsAsBulletsOwnWorld) {
    Ours ours;
    Bullets theirs;
    auto build = [](auto& w) {
        using Kind = typename std::remove_reference_t<decltype(w)>::Kind;
        w.add(Kind::Static, {0, -0.5f, 0});
        for (int i = 0; i < 12; ++i)
            w.add(Kind::Static, {float(i % 4) * 1.5f - 3, -0.5f, float(i / 4) * 1.5f - 3});
        for (int i = 0; i < 6; ++i)
            w.add(Kind::Dynamic, {float(i % 2) * 0.4f, 0.6f + float(i), float(i % 3) * 0.3f});
        w.add(Kind::Kinematic, {-4, 0.5f, 0});
        for (int i = 0; i < 3; ++i)
            w.add(Kind::Dynamic, {1.5f, 0.5f + 1.05f * float(i), -3});  // A second island, that falls asleep.
    };
    build(ours);
    build(theirs);
    auto act = [](auto& w, int step) {
        using Kind = typename std::remove_reference_t<decltype(w)>::Kind;
        auto& bodies = w.bodies();
        w.moveBy(*bodies[19], {0.05f, 0, 0});                // The pusher.
        if (step == 60) w.put(*bodies[3], Kind::Kinematic);  // A floor tile lifted by game code,
        if (step == 90) w.put(*bodies[3], Kind::Static);     // and laid down again.
        if (step == 120) w.world().removeRigidBody(bodies[13].get());
        if (step == 150) w.add(Kind::Dynamic, {0, 4, 0});
        if (step == 180) w.put(*bodies[14], Kind::Static);
        w.world().stepSimulation(kStep, 0);
    };
    for (int step = 0; step < 300; ++step) {
        act(ours, step);
        act(theirs, step);
        ASSERT_EQ(ours.bodies().size(), theirs.bodies().size());
        for (std::size_t i = 0; i < ours.bodies().size(); ++i) {
            const btRigidBody& a = *ours.bodies()[i];
            const btRigidBody& b = *theirs.bodies()[i];
            ASSERT_EQ(std::memcmp(&a.getWorldTransform(), &b.getWorldTransform(), sizeof(btTransform)), 0)
                << "body " << i << " at step " << step;
            ASSERT_EQ(a.getActivationState(), b.getActivationState()) << "body " << i << " at step " << step;
            ASSERT_EQ(a.getIslandTag(), b.getIslandTag()) << "body " << i << " at step " << step;
            ASSERT_EQ(std::memcmp(&a.getLinearVelocity(), &b.getLinearVelocity(), sizeof(btVector3)), 0)
                << "body " << i << " at step " << step;
            ASSERT_EQ(std::memcmp(&a.getAngularVelocity(), &b.getAngularVelocity(), sizeof(btVector3)), 0)
                << "body " << i << " at step " << step;
            ASSERT_EQ(a.getHitFraction(), b.getHitFraction()) << "body " << i << " at step " << step;
        }
    }
    EXPECT_EQ(ours.bodies()[20]->getActivationState(), ISLAND_SLEEPING) << "the quiet stack slept";
    float furthest = 0;
    for (int i = 15; i < 19; ++i)
        furthest = std::max(furthest, float(ours.bodies()[i]->getWorldTransform().getOrigin().x()));
    EXPECT_GT(furthest, 2) << "the pusher pushed crates ahead of it";
}

}  // namespace
