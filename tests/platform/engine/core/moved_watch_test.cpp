/*
 * Checks which watched objects a world lists as possibly moved, and in what order. The fixture
 * gives each watched object a slot that indexes a list of names, so the slots the world hands back
 * can be compared as readable names. Taking the list also empties it, so tests call it both to
 * read results and to throw away entries left by their setup. The parameterised cases cover single
 * moves; the tests after them cover late watching, changed parents, ended watches and destroyed
 * objects.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A rack with a crate on it and a lamp beside it; the crate and the lamp are watched.
class MovedWatch : public enginetest::EngineFixture {
  public:
    MovedWatch() {
        watch(crate);
        watch(lamp);
        taken();  // Creating them counts as moving them.
    }

    // As a watcher does: a slot of its own for the object, then the watch.
    void watch(engine::SceneObject& watched) {
        // The slot is the index the name is about to take, so it must be set before the push: the
        // crate gets 0, the lamp 1, and the first object a test adds gets 2.
        watched.setPoseWatchSlot(static_cast<std::uint32_t>(slotNames.size()));
        slotNames.push_back(watched.name());
        watched.watchPose(true);
    }

    // Turns the listed slots into names and leaves the world's list empty. A slot outside the
    // table becomes a visible placeholder, so a wrong slot fails the comparison instead of reading
    // past the end.
    std::vector<std::string> taken() {
        std::vector<std::string> names;
        for (std::uint32_t slot : engine.world().takeMovedWatched())
            names.push_back(slot < slotNames.size() ? slotNames[slot] : "(no such slot)");
        return names;
    }

    std::vector<std::string> slotNames;

    // Members are initialised in this order and before the constructor body: the rack must come
    // before the crate, which takes its address, and the names must exist before the body watches
    // anything.
    engine::SceneObject& rack = object("Rack");
    engine::SceneObject& crate = object("Crate", &rack);
    engine::SceneObject& lamp = object("Lamp");
};

// One change to the fixture's objects and the names expected afterwards, in listing order.
struct MoveCase {
    const char* name;
    std::function<void(MovedWatch&)> move;
    std::vector<std::string> listed;
};

// GoogleTest finds this by argument lookup and prints the case's name when a test fails.
void PrintTo(const MoveCase& c, std::ostream* out) {
    *out << c.name;
}

class MovedWatchCases : public MovedWatch, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovedWatchCases, ListsWhatMayHaveMovedOnce) {
    GetParam().move(*this);
    EXPECT_EQ(taken(), GetParam().listed);
    EXPECT_THAT(taken(), IsEmpty()) << "taking the list starts it afresh";
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedWatchCases,
                         ::testing::Values(MoveCase{"Nothing", [](MovedWatch&) {}, {}},
                                           MoveCase{"ItsOwnPosition",
                                                    [](MovedWatch& fixture) {
                                                        fixture.lamp.setPosition({1, 0, 0});
                                                    },
                                                    {"Lamp"}},
                                           MoveCase{"AParentTurned",
                                                    [](MovedWatch& fixture) {
                                                        fixture.rack.setEulerAngles({0, 90, 0});
                                                    },
                                                    {"Crate"}},
                                           MoveCase{"AParentScaled",
                                                    [](MovedWatch& fixture) {
                                                        fixture.rack.setLocalScale({2, 2, 2});
                                                    },
                                                    {"Crate"}},
                                           MoveCase{"AnotherParent",
                                                    [](MovedWatch& fixture) {
                                                        // Only the crate is expected: its new parent, though
                                                        // watched, has not moved.
                                                        fixture.crate.setParent(&fixture.lamp);
                                                    },
                                                    {"Crate"}},
                                           MoveCase{"ManyTimesOverAndItsParentToo",
                                                    [](MovedWatch& fixture) {
                                                        // Five passes move both the crate and its parent,
                                                        // yet the crate is expected once. The rack is not
                                                        // watched, so its name never appears.
                                                        for (int i = 0; i < 5; ++i) {
                                                            fixture.crate.setLocalPosition({float(i), 0, 0});
                                                            fixture.rack.setLocalPosition({0, float(i), 0});
                                                        }
                                                    },
                                                    {"Crate"}},
                                           MoveCase{"UnderANewParentThatMovesOn",
                                                    [](MovedWatch& fixture) {
                                                        // The change of parent alone puts the lamp on the
                                                        // list; the rack's move then reaches both children,
                                                        // but adds only the crate, so the lamp stays first
                                                        // and is not repeated.
                                                        fixture.lamp.setParent(&fixture.rack);
                                                        fixture.rack.setPosition({0, 0, 3});
                                                    },
                                                    {"Lamp", "Crate"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MovedWatch, AnObjectWatchedAfterItMovedIsListed) {
    auto& cart = object("Cart");
    cart.setPosition({4, 0, 0});
    watch(cart);
    cart.setPosition({5, 0, 0});
    EXPECT_THAT(taken(), ElementsAre("Cart"));
}

TEST_F(MovedWatch, WhatIsWatchedBelowAMovedParentLaterIsListed) {
    // Nothing under the cart is watched when it moves, so its move visits none of it.
    auto& cart = object("Cart");
    auto& seat = object("Seat", &cart);
    auto& spring = object("Spring", &seat);
    // Drops what creating the objects may have listed, so only the moves below count.
    taken();
    cart.setPosition({4, 0, 0});
    // The child is watched before its parent. The first list is expected in that order, while the
    // next one, after a plain move, names the parent first.
    watch(spring);
    watch(seat);
    cart.setPosition({5, 0, 0});
    EXPECT_THAT(taken(), ElementsAre("Spring", "Seat"));
    cart.setPosition({6, 0, 0});
    EXPECT_THAT(taken(), ElementsAre("Seat", "Spring"));
}

TEST_F(MovedWatch, AWatchedObjectMovedElsewhereIsFollowedUnderItsNewParentOnly) {
    crate.setParent(&lamp);
    taken();
    rack.setPosition({0, 0, 9});
    EXPECT_THAT(taken(), IsEmpty()) << "no longer on the rack";
    lamp.setPosition({0, 0, 9});
    EXPECT_THAT(taken(), ElementsAre("Lamp", "Crate"));
    // With the crate unwatched but still between lamp and box, a move of the lamp has to pass
    // through it to reach the box.
    crate.watchPose(false);
    auto& box = object("Box", &crate);
    watch(box);
    taken();
    lamp.setPosition({0, 1, 9});
    EXPECT_THAT(taken(), ElementsAre("Lamp", "Box")) << "through the crate, no longer watched itself";
    // The box hangs below the crate and goes with it, which leaves the lamp as the only name
    // expected.
    engine.world().destroy(crate);
    frame();
    taken();
    lamp.setPosition({0, 2, 9});
    EXPECT_THAT(taken(), ElementsAre("Lamp"));
}

TEST_F(MovedWatch, ObjectsNoLongerWatchedAreNotFollowedAndAGoneOnesSlotIsLeftToItsWatcher) {
    lamp.watchPose(false);
    lamp.setPosition({1, 1, 1});
    crate.setPosition({2, 2, 2});
    // Destroying the rack takes the crate along after its move was listed. The name can still be
    // looked up because the fixture's table, not the object, holds it.
    engine.world().destroy(rack);
    frame();
    EXPECT_THAT(taken(), ElementsAre("Crate"))
        << "listed before it went; its watcher's record says it is gone";
}

}  // namespace
