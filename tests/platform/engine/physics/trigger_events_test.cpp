/*
 * Builds small scenes on the physics fixture, runs them for some frames or seconds, and compares
 * the journal of trigger events with the exact lines expected. In a line such as "Gate enter Cab"
 * the first name is the side that was told and the second the one it met, so one meeting gives two
 * lines. The journal keeps growing during a test, so tests that look at a later phase clear its
 * notes first. Parameterized suites cover the ways of moving, of leaving a volume and of narrowly
 * missing a shape; the single tests cover sleeping, scaling, order, time scale and handlers that
 * change the scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_fixture.h"

namespace physicstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerEvents : public PhysicsFixture {};

// How the mover gets along: Velocity gives it a body and lets the physics carry it, Transform
// gives it no body and leaves the motion to a Mover component, and the other two combine a Mover
// with a body of that kind.
enum class Drive { Velocity, KinematicBody, StaticBody, Transform };

struct PassCase {
    const char* name;
    Drive drive;
    Shape mover;
    bool moverTrigger;
    Shape volume;
    bool volumeTrigger;
    bool events;
};

class PassingThrough : public PhysicsFixture, public ::testing::WithParamInterface<PassCase> {};

// A mover crosses a volume at the origin from z = -4 to z = +6.
TEST_P(PassingThrough, EntersOnceAndExitsOnceOnBothSides) {
    const PassCase& c = GetParam();
    noGravity();
    shaped("Volume", c.volume, {0, 0, 0}, 2, c.volumeTrigger);
    auto& mover = shaped("Mover", c.mover, {0, 0, -4}, 0.6f, c.moverTrigger);
    const Vec3 velocity{0, 0, 4};
    if (c.drive == Drive::Velocity) {
        body(mover).setVelocity(velocity);
    } else {
        if (c.drive == Drive::KinematicBody) body(mover, engine::RigidBodyKind::Kinematic);
        if (c.drive == Drive::StaticBody) body(mover, engine::RigidBodyKind::Static);
        add<Mover>(mover, [&](Mover& m) { m.velocity = velocity; });
    }
    // At 4 units a second, 2.5 seconds make 10 units, which takes the mover from -4 to 6, well
    // clear of the volume, so the exit falls within the run.
    seconds(2.5);
    if (c.events) {
        // ElementsAre checks order and number as well, so a second enter or exit during the
        // crossing would fail here.
        EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Mover", "Mover enter Volume",
                                                         "Volume exit Mover", "Mover exit Volume"));
        EXPECT_NEAR(mover.position().z, 6, 0.05) << "a trigger lets the mover through";
    } else {
        EXPECT_THAT(TriggerJournal::lines(), IsEmpty());
    }
}

// In each row events is true exactly when the mover, the volume or both are triggers. The last two
// rows pair solids and expect silence, however the mover is driven.
INSTANTIATE_TEST_SUITE_P(
    Movers, PassingThrough,
    ::testing::Values(
        PassCase{"DynamicSphereThroughBox", Drive::Velocity, Shape::Sphere, false, Shape::Box, true, true},
        PassCase{"DynamicBoxThroughSphere", Drive::Velocity, Shape::Box, false, Shape::Sphere, true, true},
        PassCase{"DynamicCapsuleThroughBox", Drive::Velocity, Shape::Capsule, false, Shape::Box, true, true},
        PassCase{"DynamicTriggerThroughSolidBox", Drive::Velocity, Shape::Sphere, true, Shape::Box, false,
                 true},
        PassCase{"DynamicTriggerThroughTrigger", Drive::Velocity, Shape::Sphere, true, Shape::Box, true,
                 true},
        PassCase{"KinematicBoxThroughBox", Drive::KinematicBody, Shape::Box, false, Shape::Box, true, true},
        PassCase{"MovedTriggerReachesStaticCollider", Drive::Transform, Shape::Sphere, true, Shape::Box,
                 false, true},
        PassCase{"MovedTriggerThroughTrigger", Drive::Transform, Shape::Box, true, Shape::Sphere, true, true},
        PassCase{"MovedSolidThroughSolid", Drive::Transform, Shape::Box, false, Shape::Box, false, false},
        PassCase{"KinematicSolidThroughSolid", Drive::KinematicBody, Shape::Sphere, false, Shape::Box, false,
                 false}),
    kCaseName);

TEST_F(TriggerEvents, ATriggerThatLeavesStaticCollidersOutMeetsOnlyWhatMoves) {
    noGravity();
    box("Wall", {0, 0, 0}, 4);
    auto& post = box("Post", {10, 0, 0}, 1);
    // Two sensors riding on a vehicle, which keeps them awake as a moving one would be.
    auto& car = object("Car");
    body(car, engine::RigidBodyKind::Kinematic);
    auto& blind = box("Blind", {0, 0, 0}, 1, true, &car);
    // Seeing spans z 1 to 2, inside the wall, which reaches 2, but clear of Post, which will span
    // -0.5 to 0.5 once it is moved to the origin. That is why Post is later met by Blind alone.
    box("Seeing", {0, 0, 1.5f}, 1, true, &car);
    auto& sensor = *blind.getComponent<engine::BoxCollider>();
    sensor.setSensesStatic(false);  // Live already: it takes effect at once.
    seconds(0.1);
    post.setPosition({0, 0, 0});  // Moved by game code, a static collider moves from then on.
    seconds(0.1);
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Wall enter Seeing", "Seeing enter Wall",
                                                     "Post enter Blind", "Blind enter Post"));
    TriggerJournal::notes().clear();
    // Wall has been overlapping Blind all along, so switching the sense on has to report it
    // without anything moving. Post is already inside and gives no second enter.
    sensor.setSensesStatic(true);
    seconds(0.1);
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Wall enter Blind", "Blind enter Wall"));
}

TEST_F(TriggerEvents, SolidBodiesCollideWithoutEvents) {
    noGravity();
    box("Wall", {0, 0, 0}, 2);
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, -4}, 0.6f, false);
    body(ball).setVelocity({0, 0, 4});
    // Without the wall the ball would end at z = 6. The wall's face is at -1 and the ball's radius
    // is 0.3, so its centre should stay near -1.3 or bounce back from there.
    seconds(2.5);
    EXPECT_THAT(TriggerJournal::lines(), IsEmpty());
    EXPECT_LT(ball.position().z, -1) << "the wall stopped it";
}

TEST_F(TriggerEvents, EachColliderOfABodyReportsWithItsOwnName) {
    noGravity();
    box("Gate", {0, 0, 0}, 2, true);
    auto& truck = object("Truck");
    truck.setPosition({0, 0, -6});
    auto& cab = box("Cab", {0, 0, -6}, 1, false, &truck);
    cab.setTag("Front");
    // Placed in world coordinates, 1.5 behind the truck; the last check of this test relies on
    // that distance.
    box("Hitch", {0, 0, -7.5f}, 1, true, &truck);
    body(truck, engine::RigidBodyKind::Kinematic);
    add<Mover>(truck, [](Mover& m) { m.velocity = {0, 0, 4}; });
    // The truck covers 16 units. The gate spans -1 to 1, so the cab's front reaches it after 4.5
    // units and the hitch's after 6; the cab's back leaves after 7.5 and the hitch's after 9. This
    // gives the order of the lines below.
    seconds(4);
    EXPECT_THAT(TriggerJournal::lines(),
                ElementsAre("Gate enter Cab", "Cab enter Gate", "Gate enter Hitch", "Hitch enter Gate",
                            "Gate exit Cab", "Cab exit Gate", "Gate exit Hitch", "Hitch exit Gate"))
        << "the trigger on the truck never meets the truck's own collider";
    // The first note is Gate's about Cab, so the tag must come from the collider's own object and
    // not from the truck that carries the body.
    EXPECT_EQ(TriggerJournal::notes()[0].otherTag, "Front");
    EXPECT_NEAR(truck.findChild("Hitch")->position().z, truck.position().z - 1.5f, 1e-4)
        << "children ride along";
}

TEST_F(TriggerEvents, APartMovedOnASleepingBodyMeetsWhatItReaches) {
    box("Ground", {0, -0.5f, 0}, 1).setLocalScale({20, 1, 20});
    box("Volume", {3, 1, 0}, 1, true);
    auto& crate = object("Crate");
    crate.setPosition({0, 0.5f, 0});
    auto& lid = box("Lid", {0, 0.5f, 0}, 1, false, &crate);
    auto& rb = body(crate);
    seconds(4);
    // Both checks are preconditions: with the body still awake, or the volume already met, the
    // move below would prove nothing about sleeping bodies.
    ASSERT_TRUE(rb.isSleeping());
    ASSERT_THAT(TriggerJournal::lines(), IsEmpty());
    // The crate rests at about y = 0.5, so the lid's centre lands at about (3, 1, 0), right on the
    // volume's.
    lid.setLocalPosition({3, 0.5f, 0});  // Slid out over the side, into the volume.
    frames(2);
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Lid", "Lid enter Volume"));
}

TEST_F(TriggerEvents, ABodyThatFallsAsleepInsideAVolumeStaysInside) {
    box("Ground", {0, -0.5f, 0}, 1).setLocalScale({20, 1, 20});
    // The bay spans y -0.5 to 2.5, so the load is inside from the start and stays there as it
    // drops from 1.5 to 0.5. The bay also cuts into the ground, and no line is expected for that
    // pair, as neither of the two moves.
    box("Bay", {0, 1, 0}, 3, true);
    auto& crate = object("Crate");
    crate.setPosition({0, 1.5f, 0});
    box("Load", {0, 1.5f, 0}, 1, false, &crate);
    auto& rb = body(crate);
    seconds(6);
    ASSERT_TRUE(rb.isSleeping());
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Bay enter Load", "Load enter Bay"))
        << "neither side moving is no reason to leave";
}

TEST_F(TriggerEvents, CollidersScaledUpReachWhatTheyNowCover) {
    noGravity();
    auto& volume = box("Volume", {0, 0, 0}, 1, true);
    auto& cart = object("Cart");
    cart.setPosition({0, 0, 5});
    auto& seat = box("Seat", {0, 0, 5}, 1, false, &cart);
    body(cart);
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, -3}, 1, false);
    body(ball);
    frames(2);
    ASSERT_THAT(TriggerJournal::lines(), IsEmpty());
    // The volume now spans -3 to 3 and reaches the ball, whose near side is at z = -2.5. The seat
    // needs both changes: scaled, it spans z 2 to 8, which meets the enlarged volume but would
    // miss the old one, which ended at 0.5.
    volume.setLocalScale({6, 6, 6});
    seat.setLocalScale({6, 1, 6});
    frames(2);
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Seat", "Seat enter Volume",
                                                     "Volume enter Ball", "Ball enter Volume"));
}

TEST_F(TriggerEvents, PairsOfOneStepArriveInCreationOrder) {
    noGravity();
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, -10}, 1, false);
    body(ball);
    // Created in an order that is not alphabetical, so sorting by name would fail the test.
    for (const char* name : {"C", "A", "B"})
        box(name, {0, 0, 0}, 2, true);
    // Runs once with the ball still far off, so that the colliders are known to the physics before
    // the jump and the three meetings fall into one step.
    frame();
    ball.setPosition({0, 0, 0});  // Into all three at once.
    frames(2);
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Ball enter C", "C enter Ball", "Ball enter A",
                                                     "A enter Ball", "Ball enter B", "B enter Ball"));
}

// The lambdas below capture nothing and so convert to these plain function pointers. comeBack is
// null where something was destroyed and cannot return.
struct LeaveCase {
    const char* name;
    void (*leave)(engine::SceneObject& ball, engine::SceneObject& volume);
    void (*comeBack)(engine::SceneObject& ball, engine::SceneObject& volume);
};

class LeavingInside : public PhysicsFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingInside, GivesNoExitAndAReturnEntersAgain) {
    const LeaveCase& c = GetParam();
    noGravity();
    auto& volume = box("Volume", {0, 0, 0}, 4, true);
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, 0}, 1, false);
    body(ball);
    frames(2);
    ASSERT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Ball", "Ball enter Volume"));
    TriggerJournal::notes().clear();
    c.leave(ball, volume);
    // Ten frames leave room for an exit that comes late, which would also be wrong.
    frames(10);
    EXPECT_THAT(TriggerJournal::lines(), IsEmpty());
    if (c.comeBack) {
        c.comeBack(ball, volume);
        frames(2);
        EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Ball", "Ball enter Volume"));
    }
}

// The lambdas take auto&, which makes the object's type dependent, so getComponent needs the
// template keyword. The last case switches the volume instead of the ball, because losing either
// side has to end the pair silently.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingInside,
    ::testing::Values(
        LeaveCase{"ObjectDestroyed", [](auto& ball, auto&) { ball.world().destroy(ball); }, nullptr},
        LeaveCase{
            "ColliderDestroyed",
            [](auto& ball, auto&) { ball.world().destroy(*ball.template getComponent<engine::Collider>()); },
            nullptr},
        LeaveCase{"ObjectDeactivated", [](auto& ball, auto&) { ball.setActive(false); },
                  [](auto& ball, auto&) { ball.setActive(true); }},
        LeaveCase{
            "ColliderDisabled",
            [](auto& ball, auto&) { ball.template getComponent<engine::Collider>()->setEnabled(false); },
            [](auto& ball, auto&) { ball.template getComponent<engine::Collider>()->setEnabled(true); }},
        LeaveCase{"VolumeDeactivated", [](auto&, auto& volume) { volume.setActive(false); },
                  [](auto&, auto& volume) { volume.setActive(true); }}),
    kCaseName);

TEST_F(TriggerEvents, SwitchedOffAndOnBetweenStepsEntersAfresh) {
    noGravity();
    box("Volume", {0, 0, 0}, 4, true);
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, 0}, 1, false);
    body(ball);
    frames(2);
    TriggerJournal::notes().clear();
    // No frame runs between the two calls, so a step that only compared overlaps before and after
    // would see no change. The pair must still count as new, and without an exit for the old one.
    ball.setActive(false);
    ball.setActive(true);
    frame();
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Ball", "Ball enter Volume"));
}

// Each collider's object is looked up by a record the physics keeps for it; a record let go of is
// handed to the next object watched. Moving the objects afterwards must reach their own colliders.
TEST_F(TriggerEvents, ObjectsMovedAfterOthersLeftAreFollowedByTheirOwnColliders) {
    noGravity();
    box("Volume", {0, 0, 0}, 2, true);
    auto& gone = box("Gone", {10, 0, 0}, 1);
    auto& kept = box("Kept", {20, 0, 0}, 1);
    frame();
    // Only the collider goes; the object itself lives on, which is why it can still be moved
    // further down.
    gone.world().destroy(*gone.getComponent<engine::Collider>());
    frame();
    auto& late = box("Late", {30, 0, 0}, 1);
    frame();
    TriggerJournal::notes().clear();
    // Gone is moved along with the others but must leave no line. If its old record still led to
    // it, or Late's record to the wrong object, a name below would be missing or wrong.
    for (engine::SceneObject* o : {&gone, &kept, &late})
        o->setPosition({0, 0, 0});
    frame();
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Volume enter Kept", "Kept enter Volume",
                                                     "Volume enter Late", "Late enter Volume"));
    late.setPosition({30, 0, 0});
    frame();
    // The enter lines are still in the journal, so the test looks for the one new line among them.
    EXPECT_THAT(TriggerJournal::lines(), ::testing::Contains("Late exit Volume"));
}

struct MissCase {
    const char* name;
    float closest;  // Nearest approach of the ball's centre to the box's centre.
    bool touches;
};

class PassingACorner : public PhysicsFixture, public ::testing::WithParamInterface<MissCase> {};

// A cube of 2 turned 45 degrees: its faces are 1 from the centre along the diagonals, its bounding box
// 1.41 along the axes, so a ball of radius 0.3 on a diagonal line 1.6 out crosses the bounding box
// without touching the cube.
TEST_P(PassingACorner, CountsOnlyShapesThatMeet) {
    const MissCase& c = GetParam();
    noGravity();
    auto& cube = box("Cube", {0, 0, 0}, 2, true);
    cube.setEulerAngles({0, 45, 0});
    const Vec3 along = Vec3{1, 0, -1}.normalized();
    // The two directions are perpendicular, so the ball's closest approach is exactly c.closest.
    // It starts 5 units before that point and flies parallel to the face of the turned cube.
    const Vec3 nearest = Vec3{1, 0, 1}.normalized() * c.closest;
    auto& ball = shaped("Ball", Shape::Sphere, nearest - along * 5, 0.6f, false);
    body(ball).setVelocity(along * 4);
    bool boundsMet = false;
    for (int i = 0; i < 150; ++i) {
        frame();
        // Looked at after each frame, because the bounding boxes overlap on part of the way only.
        // Without this check a near miss could pass merely because the ball never came close.
        boundsMet |= physics().dynamics().getPairCache()->getNumOverlappingPairs() > 0;
    }
    EXPECT_TRUE(boundsMet) << "the bounding boxes overlap on the way";
    // Four lines are an enter and an exit, each told to both sides.
    EXPECT_EQ(TriggerJournal::lines().size(), c.touches ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Distances, PassingACorner,
                         ::testing::Values(MissCase{"NearMiss", 1.6f, false},
                                           MissCase{"HairsBreadth", 1.31f, false},
                                           MissCase{"Graze", 1.2f, true}),
                         kCaseName);

TEST_F(TriggerEvents, NothingMovesOrFiresAtTimeScaleZero) {
    noGravity();
    box("Volume", {0, 0, 0}, 2, true);
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, -3}, 0.6f, false);
    body(ball).setVelocity({0, 0, 4});
    auto& walker = shaped("Walker", Shape::Box, {0, 0, 3}, 0.6f, true);
    add<Mover>(walker, [](Mover& m) { m.velocity = {0, 0, -4}; });
    engine.time().setTimeScale(0);
    seconds(3);
    // Compared exactly, without a tolerance: at scale zero even a tiny drift is a failure.
    EXPECT_EQ(ball.position(), (Vec3{0, 0, -3}));
    EXPECT_EQ(walker.position(), (Vec3{0, 0, 3}));
    EXPECT_THAT(TriggerJournal::lines(), IsEmpty());
    engine.time().setTimeScale(1);
    seconds(1);
    EXPECT_GT(ball.position().z, -0.5f);
    // Ball and Walker travel towards each other and, one being a trigger, also meet on the way.
    // The journal holds more than these lines, hence Contains.
    EXPECT_THAT(TriggerJournal::lines(), ::testing::Contains("Volume enter Ball"));
    EXPECT_THAT(TriggerJournal::lines(), ::testing::Contains("Volume enter Walker"));
}

// Switches off whatever enters, as game code takes a collected item out of the scene.
class SwitchOffEntrant : public engine::Component {
  public:
    static void describe(engine::TypeBuilder<SwitchOffEntrant>& t) { t.name("SwitchOffEntrant"); }
    void onTriggerEnter(engine::Collider& other) override { other.object().setActive(false); }
};

TEST_F(TriggerEvents, AHandlerThatSwitchesOffTheOtherSideStopsItsLaterEvents) {
    noGravity();
    auto& ball = shaped("Ball", Shape::Sphere, {0, 0, -10}, 1, false);
    body(ball);
    // First is created before Second, so its pair with the ball is delivered first and the handler
    // runs while the ball's meeting with Second is still to come.
    add<SwitchOffEntrant>(box("First", {0, 0, 0}, 2, true));
    box("Second", {0, 0, 0}, 2, true);
    frame();
    ball.setPosition({0, 0, 0});
    frames(3);
    // The pair already being delivered is told to both sides. Nothing follows for Second, nor an
    // exit from First, though two more frames run.
    EXPECT_THAT(TriggerJournal::lines(), ElementsAre("Ball enter First", "First enter Ball"));
    EXPECT_FALSE(ball.activeSelf());
}

}  // namespace
}  // namespace physicstest
