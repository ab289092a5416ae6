/*
 * Checks rigid bodies and colliders against the physics world as game code uses them: falling,
 * pushing, freezing, compound bodies, raycasts and bad data. Most tests place objects, add a body
 * last so that it finds its colliders, run some seconds of frames and then compare positions or
 * cast a ray. Journals on the objects show which trigger events came. Two tests look further in,
 * at a collider record that is used again and at the shape of Bullet's broadphase tree. Distances
 * are small whole numbers, so the expected values can be worked out from sizes and speeds.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_fixture.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RigidBodies : public PhysicsFixture {};

struct FloorCase {
    const char* name;
    Vec3 floorScale;
    Vec3 dropAt;
    Vec3 centerOfMass;
    float restingY;  // Of the crate's object.
};

class OnAMeshFloor : public PhysicsFixture, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(OnAMeshFloor, ACrateFallsAndComesToRest) {
    const FloorCase& c = GetParam();
    // The scale changes after the collider was made, so the shape must follow it.
    meshFloor("Road", 5).setLocalScale(c.floorScale);
    auto& crate = box("Crate", c.dropAt, 1);
    // The centre of mass is set before the body gets its creation calls. Moving it must not move
    // the crate: a crate one metre high rests with its object at 0.5 in each case.
    auto& rb = add<engine::RigidBody>(crate, [&](auto& b) { b.centerOfMass = c.centerOfMass; });
    seconds(3);
    EXPECT_NEAR(crate.position().y, c.restingY, 0.03);
    EXPECT_LT(Vec3::distance(crate.position(), {c.dropAt.x, c.restingY, c.dropAt.z}), 0.5f)
        << "it may slew a little";
    EXPECT_GT(crate.up().y, 0.999f) << "flat on the floor";
    EXPECT_LT(rb.velocity().length(), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Floors, OnAMeshFloor,
    ::testing::Values(FloorCase{"Plain", {1, 1, 1}, {1, 3, 2}, {0, 0, 0}, 0.5f},
                      // Beyond the mesh's own five metres: only its scale puts floor under the crate.
                      FloorCase{"ScaledFloor", {2, 1, 2}, {8, 3, -7}, {0, 0, 0}, 0.5f},
                      FloorCase{"CentreOfMassBelowTheOrigin", {1, 1, 1}, {0, 3, 0}, {0, -0.25f, 0}, 0.5f}),
    kCaseName);

TEST_F(RigidBodies, WithoutAFloorUnderItACrateFallsPastTheMesh) {
    meshFloor("Road", 5);
    // The mesh ends at x = 5 and the crate starts at 7.5, so there is nothing below it.
    auto& crate = box("Crate", {8, 3, 0}, 1);
    body(crate);
    seconds(1);
    EXPECT_LT(crate.position().y, -1);
}

struct PusherCase {
    const char* name;
    bool kinematicBody;  // Else a collider without a body, which game code moving it makes kinematic.
    // A trigger riding on a kinematic body, made solid by game code, left a static collider when its body
    // is switched off, and then moved.
    bool triggerUntilItsBodyGoes = false;
};

class APusher : public PhysicsFixture, public ::testing::WithParamInterface<PusherCase> {};

TEST_P(APusher, FollowsItsTransformAndPushesADynamicBodyAtItsOwnSpeed) {
    // One metre thick and centred half a metre down, so its top is at y = 0, where the crate and
    // the pusher both stand.
    box("Ground", {0, -0.5f, 0}, 1).setLocalScale({40, 1, 40});
    auto& crate = box("Crate", {0, 0.5f, 0}, 1);
    auto& crateBody = body(crate);
    const PusherCase& c = GetParam();
    // Its front face starts at x = -2.4 and the crate's near face at -0.5, so at 2 metres a second
    // they meet after about one second.
    auto& pusher = box("Pusher", {-3, 0.6f, 0}, 1.2f, c.triggerUntilItsBodyGoes);
    if (c.kinematicBody || c.triggerUntilItsBodyGoes) body(pusher, engine::RigidBodyKind::Kinematic);
    if (c.triggerUntilItsBodyGoes) {
        // Lets the collider live as a trigger on its body for a frame before both change.
        frame();
        pusher.getComponent<engine::BoxCollider>()->isTrigger = false;
        // The collider is solid by now, so what stays behind without the body is a solid static
        // collider.
        pusher.getComponent<engine::RigidBody>()->setEnabled(false);
    }
    // Added last, so in the third case the first move happens after the body is gone.
    add<Mover>(pusher, [](Mover& m) { m.velocity = {2, 0, 0}; });
    seconds(2);
    EXPECT_GT(crateBody.velocity().x, 1.5f) << "the pusher lends its velocity to what it pushes";
    seconds(1);
    // Three seconds at 2 metres a second from x = -3.
    EXPECT_NEAR(pusher.position().x, 3, 1e-3) << "nothing holds it back";
    // Looks across the path at the pusher's centre. The crate is ahead of its front face at 3.6,
    // out of the ray's way.
    auto hit = physics().raycast({3, 0.6f, 5}, {3, 0.6f, -5});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Pusher") << "Bullet has it where its object is";
    EXPECT_GT(crate.position().x, 3.4f) << "pushed ahead of the pusher";
    EXPECT_NEAR(crate.position().z, 0, 0.3);
}

INSTANTIATE_TEST_SUITE_P(Pushers, APusher,
                         ::testing::Values(PusherCase{"KinematicBody", true},
                                           PusherCase{"MovedCollider", false},
                                           PusherCase{"TriggerMadeSolidWhenItsBodyWent", false, true}),
                         kCaseName);

TEST_F(RigidBodies, GameCodeCanPlaceFreezeAndReleaseADynamicBody) {
    noGravity();
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, 0}, 1, false);
    auto& rb = body(ball);
    rb.setVelocity({1, 0, 0});
    seconds(1);
    EXPECT_NEAR(ball.position().x, 1, 0.02);

    ball.setPosition({10, 0, 0});  // Game code puts it at a start point.
    seconds(1);
    // Placing the body does not stop it: one more second at 1 metre a second leads from 10 to 11.
    EXPECT_NEAR(ball.position().x, 11, 0.02) << "carries on from where it was put";

    physics().setGravity({0, -9.81f, 0});
    rb.setKinematic(true);
    EXPECT_TRUE(rb.isKinematic());
    seconds(1);
    EXPECT_NEAR(ball.position().x, 11, 0.02);
    // Compared exactly, since a frozen body must not sink even by a rounding error.
    EXPECT_EQ(ball.position().y, 0) << "frozen in place despite gravity";

    rb.setKinematic(false);
    // The speed from before the freeze must not come back, or the ball would drift on past x = 11.
    EXPECT_EQ(rb.velocity(), Vec3::zero()) << "released at rest";
    seconds(1);
    EXPECT_NEAR(ball.position().x, 11, 0.02);
    // One second of free fall is about 4.9 metres.
    EXPECT_LT(ball.position().y, -4) << "falling again";
}

TEST_F(RigidBodies, ChildCollidersMakeOneBodyAndMoveWithIt) {
    box("Ground", {0, -0.5f, 0}, 1).setLocalScale({40, 1, 40});
    auto& truck = object("Truck");
    // Placed before its parts are made, since they are given world positions and would be carried
    // along by a later move.
    truck.setPosition({0, 2, 0});
    box("Front", {0, 2, 1.5f}, 1, false, &truck);
    box("Back", {0, 2, -1.5f}, 1, false, &truck);
    // Comes after both boxes and gathers them from the children.
    auto& rb = body(truck);
    ASSERT_EQ(rb.colliders().size(), 2u);
    seconds(3);
    EXPECT_NEAR(truck.position().y, 0.5f, 0.03) << "both ends rest on the ground";
    EXPECT_NEAR(truck.findChild("Front")->position().z, 1.5f, 0.05);
    // Two separate bodies could tip or drift apart; as one body resting on both ends the truck
    // stays level.
    EXPECT_LT(engine::Quat::angle(truck.rotation(), engine::Quat::identity()), 1.0f);
}

TEST_F(RigidBodies, ABodyThatGoesAwayLeavesItsCollidersAsStaticOnes) {
    noGravity();
    box("Volume", {0, 0, 0}, 4, true);
    auto& cart = object("Cart");
    box("Seat", {0, 0, 0}, 1, false, &cart);
    auto& rb = body(cart);
    // Gives the overlap time to be noticed before the body goes.
    frames(2);
    ASSERT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Seat", "Seat enter Volume"));
    rb.setEnabled(false);
    frames(5);
    // Handing the seat over from its body to a static collider must show neither an exit nor a
    // second enter.
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Seat", "Seat enter Volume"))
        << "the seat stays in the volume, now as a static collider";
    auto hit = physics().raycast({0, 5, 0}, {0, -5, 0});
    ASSERT_TRUE(hit);
    // The ray crosses the volume's top at y = 2 first, but a trigger does not stop it.
    EXPECT_EQ(hit->collider->object().name(), "Seat");
}

TEST_F(RigidBodies, RaycastsHitSolidCollidersOnlyAndNameThePartHit) {
    box("Fog", {0, 0, 2}, 1, true);
    box("Wall", {0, 0, 5}, 1);
    auto& van = object("Van");
    van.setPosition({0, 0, 10});
    box("Bonnet", {0, 0, 8}, 1, false, &van);
    box("Boot", {0, 0, 12}, 1, false, &van);
    body(van, engine::RigidBodyKind::Kinematic);

    auto hit = physics().raycast({0, 0, 0}, {0, 0, 20});
    ASSERT_TRUE(hit);
    // The fog is nearer but is a trigger. The wall's near face is at 4.5, half a metre before its
    // centre, and its normal points back at the start of the ray.
    EXPECT_EQ(hit->collider->object().name(), "Wall");
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3);
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3);
    EXPECT_NEAR(hit->normal.z, -1, 1e-3);

    auto fromBehind = physics().raycast({0, 0, 20}, {0, 0, 0});
    ASSERT_TRUE(fromBehind);
    // The boot's far face at z = 12.5 comes first from this side. The hit names the part and not
    // the van that holds the body.
    EXPECT_EQ(fromBehind->collider->object().name(), "Boot");

    // No frame runs before the next ray, so switching an object off must take it out of raycasts
    // at once.
    engine.world().find("Wall")->setActive(false);
    auto past = physics().raycast({0, 0, 0}, {0, 0, 20});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->collider->object().name(), "Bonnet");

    EXPECT_FALSE(physics().raycast({5, 0, 0}, {5, 0, 20}));
}

// Moves its object aside and takes it out of the scene in the same update, after the frame's steps: the
// move is still waiting for the next step when the object goes.
class MoveAndGo : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<MoveAndGo>& t) { t.name("MoveAndGo"); }
    void update() override {
        object().setPosition(object().position() + Vec3{0, 0, 1});
        engine().world().destroy(object());
    }
};

TEST_F(RigidBodies, AColliderThatMovedAndWentBeforeTheStepLeavesItsRecordToTheNextOne) {
    auto& old = box("Old", {0, 0, 5}, 1);
    add<MoveAndGo>(old);
    // The component moves and destroys the box in this frame's update, which leaves the move
    // waiting.
    frame();
    ASSERT_FALSE(engine.world().find("Old"));
    // Joins before the step that still has the old move listed, in the record the old one let go of.
    box("Next", {3, 0, 5}, 1);
    // This step meets the waiting move. Applied to the record's new owner, it would disturb the
    // box that has just joined.
    frame();
    auto hit = physics().raycast({3, 0, 0}, {3, 0, 20});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->object().name(), "Next");
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-3);
    // The ray runs along x = 0 and so covers both z = 5, where the old box stood, and z = 6, where
    // it was going.
    EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 20})) << "nothing where the old one stood or went";
}

// Mean depth of the leaves of the broadphase's tree of resting proxies, and how many there are.
std::pair<double, int> restingTreeDepth(engine::PhysicsWorld& physics) {
    // Bullet keeps two trees: set 0 for proxies that moved lately and set 1 for those at rest. The
    // cast holds only while the world uses this kind of broadphase.
    const btDbvt& resting = static_cast<btDbvtBroadphase*>(physics.dynamics().getBroadphase())->m_sets[1];
    long total = 0;
    // Held in a std::function so that the lambda can call itself by name.
    std::function<void(const btDbvtNode*, int)> walk = [&](const btDbvtNode* node, int depth) {
        if (!node) return;
        if (node->isleaf()) {
            total += depth;
            return;
        }
        walk(node->childs[0], depth + 1);
        walk(node->childs[1], depth + 1);
    };
    walk(resting.m_root, 0);
    // An empty tree has no leaves to divide by and gives a depth of 0.
    return {resting.m_leaves ? double(total) / resting.m_leaves : 0.0, resting.m_leaves};
}

TEST_F(RigidBodies, SceneryJoiningBlockByBlockKeepsTheRestingTreeShallowAndEveryPieceFound) {
    // Blocks of kerbs laid one beside the other in later frames, as scenes are added to a town.
    constexpr int kBlocks = 12, kKerbs = 100;
    for (int b = 0; b < kBlocks; ++b) {
        for (int k = 0; k < kKerbs; ++k)
            box("Kerb " + std::to_string(b) + " " + std::to_string(k), {float(b * 200 + k * 2), 0, 0}, 1);
        // Bullet moves a proxy to the resting tree after it has been still for a few steps, so
        // each block settles there before the next one joins.
        frames(3);
    }
    auto [depth, leaves] = restingTreeDepth(physics());
    ASSERT_EQ(leaves, kBlocks * kKerbs);
    // For 1200 leaves the logarithm is about 10.2, which allows a mean depth of about 20. Pieces
    // added in order along a line could otherwise grow a tree much deeper than that.
    EXPECT_LE(depth, 2 * std::log2(double(leaves))) << "a balanced tree of these leaves is about 11 deep";
    for (int b : {0, kBlocks / 2, kBlocks - 1}) {
        // Kerb 20 of a block stands 40 metres in. Kerbs are one metre wide and two apart, so the
        // ray can meet no other.
        float x = float(b * 200 + 40);
        auto hit = physics().raycast({x, 5, 0}, {x, -5, 0});
        ASSERT_TRUE(hit) << "block " << b;
        EXPECT_EQ(hit->collider->object().name(), "Kerb " + std::to_string(b) + " 20");
    }
}

struct BadCase {
    const char* name;
    // A plain function pointer, so the lambdas below capture nothing and get the fixture handed
    // in.
    void (*build)(PhysicsFixture& f, engine::SceneObject& o);
    const char* error;
};

// Makes the fixture's protected helper public, since the lambdas that build the bad data are not
// members of the class.
class BadColliderData : public PhysicsFixture, public ::testing::WithParamInterface<BadCase> {
  public:
    using PhysicsFixture::add;
};

TEST_P(BadColliderData, IsReportedAndCollidesWithNothing) {
    const BadCase& c = GetParam();
    auto& obstacle = object("Obstacle");
    auto& lump = object("Lump", &obstacle);
    add<TriggerJournal>(lump);
    // Builds the bad collider on a child object, so that the message has to give the whole path
    // and not just the name.
    c.build(*this, lump);
    auto& ball = shaped("Ball", Shape::Sphere, {0, 3, 0}, 1, false);
    body(ball);
    seconds(1.5);
    EXPECT_TRUE(logLines.contains(std::string("Obstacle/Lump: ") + c.error));
    // The ball starts 3 metres above the lump and has to end well below it.
    EXPECT_LT(ball.position().y, -2) << "nothing there to stop it";
    EXPECT_THAT(TriggerJournal::lines(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Data, BadColliderData,
    ::testing::Values(
        BadCase{"MeshWithHalfATriangle",
                [](PhysicsFixture& f, engine::SceneObject& o) {
                    // The cast is valid because the test passes itself as the fixture.
                    static_cast<BadColliderData&>(f).add<engine::MeshCollider>(o, [](auto& m) {
                        m.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}};
                        // One whole triangle and a single index left over.
                        m.triangles = {0, 2, 1, 0};
                    });
                },
                "MeshCollider: a mesh collider needs triangles as three vertex indices each, got 4 indices"},
        BadCase{"MeshIndexPastTheVertices",
                [](PhysicsFixture& f, engine::SceneObject& o) {
                    static_cast<BadColliderData&>(f).add<engine::MeshCollider>(o, [](auto& m) {
                        m.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}};
                        // Three vertices allow indices 0 to 2. The message counts entries from
                        // zero too, so the bad one is entry 2.
                        m.triangles = {0, 2, 3};
                    });
                },
                "MeshCollider: mesh collider triangle index 2 is 3, but there are 3 vertices"},
        BadCase{"FlatBox",
                [](PhysicsFixture& f, engine::SceneObject& o) {
                    static_cast<BadColliderData&>(f).add<engine::BoxCollider>(o, [](auto& b) {
                        // One flat axis is enough to refuse the box.
                        b.size = {10, 0, 10};
                    });
                },
                "BoxCollider: a box collider needs a size above zero on every axis"},
        BadCase{"NegativeSphere",
                [](PhysicsFixture& f, engine::SceneObject& o) {
                    static_cast<BadColliderData&>(f).add<engine::SphereCollider>(
                        o, [](auto& s) { s.radius = -1; });
                },
                "SphereCollider: a sphere collider needs a radius above zero"}),
    kCaseName);

TEST_F(RigidBodies, ADynamicBodyWithoutMassIsReportedAndWeighsOneKilogram) {
    auto& crate = box("Crate", {0, 3, 0}, 1);
    auto& rb = add<engine::RigidBody>(crate, [](auto& b) { b.mass = 0; });
    // Reported as soon as the body is made, before any frame has run.
    EXPECT_TRUE(logLines.contains("Crate: RigidBody: a dynamic body needs a mass above zero"));
    // To Bullet a mass of zero means a body that never moves, so passing it on would leave the
    // crate hanging in the air.
    EXPECT_FLOAT_EQ(rb.body()->getMass(), 1.0f);
    seconds(0.5);
    EXPECT_LT(crate.position().y, 2.5f) << "it still falls";
}

}  // namespace
}  // namespace physicstest
