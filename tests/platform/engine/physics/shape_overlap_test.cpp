/*
 * Compares engine::shapesOverlap with Bullet's own contact detection on boxes and spheres put down
 * at random. For a pair of shape kinds the test draws two shapes and two places from one seeded
 * generator, lets a collision world find the deepest contact point, and takes a negative distance
 * as the expected answer. The same shapes and transforms then go to shapesOverlap, which has to
 * agree. A separate test covers a capsule, for which the function gives no answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <random>
#include <string>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/shape_overlap.h"

namespace {

// What a physics step's own contact pass makes of the two: its deepest contact point, below zero when
// they overlap (no point at all when they are apart).
btScalar deepestContact(btCollisionWorld& world, btCollisionObject& a, btCollisionObject& b) {
    world.addCollisionObject(&a);
    world.addCollisionObject(&b);
    world.performDiscreteCollisionDetection();
    // Stays this large when there is no contact point, so the caller reads the pair as far apart.
    // Bullet may also keep points with a small positive distance, and those count as apart too.
    btScalar deepest = BT_LARGE_FLOAT;
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int p = 0; p < manifold->getNumContacts(); ++p)
            deepest = std::min(deepest, manifold->getContactPoint(p).getDistance());
    }
    // The objects live for one loop round and the world for the whole test, so they must leave it
    // here, or it would keep dangling pointers.
    world.removeCollisionObject(&a);
    world.removeCollisionObject(&b);
    return deepest;
}

// The object keeps a bare pointer to the shape. Members are destroyed in reverse order, so the
// object goes before the shape it points to.
struct Placed {
    std::unique_ptr<btCollisionShape> shape;
    btCollisionObject object;
};

std::unique_ptr<btCollisionShape> randomShape(std::mt19937& rng, bool box) {
    std::uniform_real_distribution<float> size(0.2f, 3.0f);
    if (box) return std::make_unique<btBoxShape>(btVector3(size(rng), size(rng), size(rng)));
    return std::make_unique<btSphereShape>(size(rng));
}

btTransform randomPlace(std::mt19937& rng) {
    std::uniform_real_distribution<float> spread(-4, 4), unit(-1, 1), angle(0, 6.2831853f);
    btVector3 axis(unit(rng), unit(rng), unit(rng));
    // length2 is the squared length, so this catches axes shorter than 0.01, too short to
    // normalize dependably.
    if (axis.length2() < 1e-4f) axis = btVector3(0, 1, 0);
    return btTransform(btQuaternion(axis.normalized(), angle(rng)),
                       btVector3(spread(rng), spread(rng), spread(rng)));
}

struct PairCase {
    const char* name;
    bool firstIsBox, secondIsBox;
};

void PrintTo(const PairCase& c, std::ostream* out) {
    *out << c.name;
}

class AgreesWithBullet : public ::testing::TestWithParam<PairCase> {};

// Thousands of random placements, each answered both ways; only placements within a hair of touching
// may differ, where Bullet's iterative algorithms round either way.
TEST_P(AgreesWithBullet, OnRandomPlacements) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    std::mt19937 rng(20261223);
    int overlapping = 0, compared = 0;
    for (int i = 0; i < 3000; ++i) {
        Placed a{randomShape(rng, GetParam().firstIsBox), {}};
        Placed b{randomShape(rng, GetParam().secondIsBox), {}};
        a.object.setCollisionShape(a.shape.get());
        b.object.setCollisionShape(b.shape.get());
        a.object.setWorldTransform(randomPlace(rng));
        b.object.setWorldTransform(randomPlace(rng));
        const btScalar deepest = deepestContact(world, a.object, b.object);
        // A depth of -0.001 is skipped and not counted in compared; -0.01 counts as overlapping.
        if (std::abs(deepest) < 2e-3f) continue;
        const bool expected = deepest < 0;
        std::optional<bool> ours = engine::shapesOverlap(*a.shape, a.object.getWorldTransform(), *b.shape,
                                                         b.object.getWorldTransform());
        ASSERT_TRUE(ours.has_value());
        ASSERT_EQ(*ours, expected) << "placement " << i << ", Bullet's deepest point " << deepest;
        overlapping += expected;
        ++compared;
    }
    // Both answers must have come up often, or the placements did not test anything.
    EXPECT_GT(overlapping, compared / 10);
    // Integer division: with 2950 placements compared, overlapping has to lie between 296 and
    // 2654.
    EXPECT_LT(overlapping, compared * 9 / 10);
}

INSTANTIATE_TEST_SUITE_P(Shapes, AgreesWithBullet,
                         ::testing::Values(PairCase{"BoxBox", true, true},
                                           PairCase{"SphereSphere", false, false},
                                           PairCase{"SphereBox", false, true},
                                           PairCase{"BoxSphere", true, false}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST(ShapeOverlap, LeavesOtherShapesToBullet) {
    btBoxShape box(btVector3(1, 1, 1));
    btCapsuleShape capsule(0.5f, 2);
    btTransform here = btTransform::getIdentity();
    // An empty optional means "no answer", not "apart": the two shapes share one centre here and
    // plainly overlap.
    EXPECT_FALSE(engine::shapesOverlap(box, here, capsule, here).has_value());
    EXPECT_FALSE(engine::canTestOverlap(capsule));
    EXPECT_TRUE(engine::canTestOverlap(box));
}

}  // namespace
