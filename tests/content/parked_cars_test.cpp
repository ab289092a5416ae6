/*
 * Loads the first level once per test, sorts the scene's objects by name, tag and collider into
 * cars, roads and people, then measures each car against the other two lists. Roads are tested by
 * the corners of a car's box, people by distance from the car's position. The lists hold plain
 * pointers into the world, so they serve only while that scene stays loaded.
 */
#include <array>
#include <string>
#include <vector>

#include "content/content_fixture.h"
#include "platform/engine/physics/box_collider.h"
#include "platform/engine/physics/rigid_body.h"

namespace contenttest {
namespace {

// Depth first, parent before children. Activity is not checked, so objects of levels that are not
// being played are gathered too.
void gather(const engine::SceneObject& object, std::vector<const engine::SceneObject*>& all) {
    all.push_back(&object);
    for (const auto& child : object.children())
        gather(*child, all);
}

bool startsWith(const std::string& text, const std::string& word) {
    return text.rfind(word, 0) == 0;
}

// The corners of a box collider's footprint, on the ground.
std::array<engine::Vec3, 4> footprint(const engine::SceneObject& object, const engine::BoxCollider& box) {
    engine::Vec3 h = box.size * 0.5f;
    return {object.transformPoint(box.center + engine::Vec3{-h.x, 0, -h.z}),
            object.transformPoint(box.center + engine::Vec3{h.x, 0, -h.z}),
            object.transformPoint(box.center + engine::Vec3{h.x, 0, h.z}),
            object.transformPoint(box.center + engine::Vec3{-h.x, 0, h.z})};
}

// Whether a point on the ground lies on an unturned road slab.
bool onSlab(engine::Vec3 p, const engine::SceneObject& road) {
    // The box is read without a null check, so callers pass only roads that have one. Rotation and
    // scale are ignored, height plays no part, and a point exactly on the edge counts as off: with
    // centre 0 and size 10, x = 5 is outside.
    const auto* box = road.getComponent<engine::BoxCollider>();
    engine::Vec3 c = road.position() + box->center, h = box->size * 0.5f;
    return p.x > c.x - h.x && p.x < c.x + h.x && p.z > c.z - h.z && p.z < c.z + h.z;
}

// The level scene's parked cars, and what they must keep clear of: every road slab (the lanes, bays and
// checkpoints lie on them), the bus stops, and every level's drop points and waiting passengers.
class ParkedCars : public ContentFixture {
  protected:
    ParkedCars() {
        enterLevel(0);
        host.frame();
        std::vector<const engine::SceneObject*> all;
        for (const auto& root : world().roots())
            gather(*root, all);
        for (const engine::SceneObject* o : all) {
            const std::string& name = o->name();
            if (startsWith(name, "Parked Car")) cars.push_back(o);
            // The collider is required here because onSlab reads it unchecked.
            if ((startsWith(name, "Road X") || startsWith(name, "Road Z")) &&
                o->getComponent<engine::BoxCollider>())
                roads.push_back(o);
            if (startsWith(name, "Bus Stop") || startsWith(name, "Civilian") || o->tag() == "DropPoint")
                people.push_back(o);
        }
    }

    std::vector<const engine::SceneObject*> cars, roads, people;
};

TEST_F(ParkedCars, StandStillOnTheFootwaysClearOfTheRoadsTheStopsAndThePassengers) {
    // These minimums stop the test at once if a name or tag no longer matches; with empty lists
    // the loops below would pass without checking anything.
    ASSERT_GE(cars.size(), 5u) << "a few parked cars along the kerbs";
    ASSERT_GE(roads.size(), 14u);
    ASSERT_GE(people.size(), 16u);
    for (const engine::SceneObject* car : cars) {
        EXPECT_EQ(car->tag(), "Untagged") << car->name() << ": traffic would wait behind it";
        EXPECT_EQ(car->getComponent<engine::RigidBody>(), nullptr) << car->name() << " is not still";
        const auto* box = car->getComponent<engine::BoxCollider>();
        ASSERT_NE(box, nullptr) << car->name() << " is not solid";
        EXPECT_FALSE(box->isTrigger) << car->name();
        EXPECT_NE(car->findChild("Body"), nullptr) << car->name() << " is not drawn";
        for (engine::Vec3 corner : footprint(*car, *box))
            for (const engine::SceneObject* road : roads)
                EXPECT_FALSE(onSlab(corner, *road)) << car->name() << " stands on " << road->name();
        // Measured between the two objects' positions, not from the car's sides, so the 8 has to
        // cover half the car's length as well.
        for (const engine::SceneObject* p : people)
            EXPECT_GT(engine::Vec3::distance(car->position(), p->position()), 8.0f)
                << car->name() << " is in the way of " << p->name();
    }
}

}  // namespace
}  // namespace contenttest
