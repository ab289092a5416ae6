/*
 * Checks that physics and navigation components can be built from scene text and then work
 * together. The fixture registers the component types first, because the text refers to them by
 * name. One test loads a small town, lets its car drive for some seconds and reads the journal of
 * trigger events. The other loads a bad value and expects an error and no object.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/physics/physics_fixture.h"
#include "platform/engine/physics/physics_types.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/navigation/navigation_agent.h"
#include "platform/navigation/navigation_types.h"

namespace physicstest {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

class PhysicsScene : public PhysicsFixture {
  protected:
    PhysicsScene() {
        engine::registerPhysicsTypes();
        navigation::registerNavigationTypes();
        // The journal is a test component that neither registration above is shown to cover, and
        // the town's text names it too.
        engine::TypeRegistry::instance().add<TriggerJournal>();
    }
    // Gives false and fills in the error when the text cannot be loaded. The file name is just a
    // label for the text, which is passed in directly.
    bool load(const std::string& text, std::string* error) {
        return engine.system<engine::SceneManager>().addSceneText(text, "town.json", error);
    }
};

// A car drives a loop of two markers over a road, through a gate, past a lamp post and a sign.
const char* kTown = R"({"objects": [
  {"name": "Road", "components": [{"type": "MeshCollider", "fields": {
      "vertices": [[-50, 0, -50], [50, 0, -50], [50, 0, 50], [-50, 0, 50]], "triangles": [0, 2, 1, 0, 3, 2]}}]},
  {"name": "Gate", "transform": {"position": [0, 1, 15]},
   "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [4, 2, 4], "center": [0, 0, 0]}},
                  {"type": "TriggerJournal"}]},
  {"name": "Post", "transform": {"position": [2.5, 1, 25]},
   "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 2, "center": [0, 0, 0], "isTrigger": true}},
                  {"type": "TriggerJournal"}]},
  {"name": "Sign", "transform": {"position": [-2.5, 1, 25]},
   "components": [{"type": "SphereCollider", "fields": {"radius": 0.5, "center": [0, 0, 0], "isTrigger": true}},
                  {"type": "TriggerJournal"}]},
  {"name": "A", "id": "a", "transform": {"position": [0, 1, 40]}},
  {"name": "B", "id": "b", "transform": {"position": [0, 1, -10]}},
  {"name": "Car", "tag": "Vehicle", "transform": {"position": [0, 1, 0]},
   "components": [
     {"type": "RigidBody", "fields": {"kind": "Kinematic", "mass": 1200, "linearDamping": 0.1, "angularDamping": 0.1,
                                      "friction": 0.8, "centerOfMass": [0, -0.3, 0]}},
     {"type": "BoxCollider", "fields": {"size": [5.2, 1.5, 2], "center": [0, 0, 0]}},
     {"type": "NavigationAgent", "fields": {"waypoints": [{"ref": "a"}, {"ref": "b"}], "speed": 8,
                                            "angularSpeed": 90, "acceleration": 6, "arriveRadius": 1.5,
                                            "isStopped": false}},
     {"type": "TriggerJournal"}]}
]})";

TEST_F(PhysicsScene, EveryPhysicsTypeLoadsFromSceneData) {
    std::string error;
    ASSERT_TRUE(load(kTown, &error)) << error;
    auto* car = engine.world().find("Car");
    ASSERT_NE(car, nullptr);
    auto* body = car->getComponent<engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->centerOfMass, (Vec3{0, -0.3f, 0}));
    // Point A is 40 metres off and counts as reached within 1.5. Getting up to 8 metres a second
    // at 6 a second takes about 1.3 seconds and 5.3 metres, and the other 33 metres about 4.1
    // seconds, so six seconds end shortly after A.
    seconds(6);
    // Waypoints count from zero: 0 is A and 1 is B.
    EXPECT_EQ(car->getComponent<navigation::NavigationAgent>()->currentWaypoint(), 1u)
        << "past A, heading for B";
    auto lines = TriggerJournal::lines();
    EXPECT_THAT(lines, Contains("Gate enter Car"));
    EXPECT_THAT(lines, Contains("Car exit Gate"));
    // The car is 5.2 metres wide and reaches 2.6 to each side. The post's near edge is at x = 2.2
    // and the sign's at -2, so the car touches both.
    EXPECT_THAT(lines, Contains("Post enter Car")) << "the car is wider than the gap";
    EXPECT_THAT(lines, Contains("Sign enter Car"));
}

TEST_F(PhysicsScene, AnUnknownBodyKindIsAnError) {
    std::string error;
    EXPECT_FALSE(load(R"({"objects": [{"name": "Crate", "components": [
        {"type": "RigidBody", "fields": {"kind": "Floating"}}]}]})",
                      &error));
    EXPECT_THAT(error, HasSubstr("no RigidBodyKind named Floating"));
    // The object was named before the bad field came up, yet nothing of the failed scene may stay
    // behind in the world.
    EXPECT_EQ(engine.world().find("Crate"), nullptr);
}

}  // namespace
}  // namespace physicstest
