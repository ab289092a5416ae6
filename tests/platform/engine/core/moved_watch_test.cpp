#include <gmock/gmock.h>
#include <gtest/gtest.h>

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
        crate.watchPose(true);
        lamp.watchPose(true);
        taken();  // Creating them counts as moving them.
    }

    std::vector<std::string> taken() {
        std::vector<std::string> names;
        for (const auto& ref : engine.world().takeMovedWatched())
            names.push_back(ref ? ref->name() : "(gone)");
        return names;
    }

    engine::SceneObject& rack = object("Rack");
    engine::SceneObject& crate = object("Crate", &rack);
    engine::SceneObject& lamp = object("Lamp");
};

struct MoveCase {
    const char* name;
    std::function<void(MovedWatch&)> move;
    std::vector<std::string> listed;
};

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
                                                        fixture.crate.setParent(&fixture.lamp);
                                                    },
                                                    {"Crate"}},
                                           MoveCase{"ManyTimesOverAndItsParentToo",
                                                    [](MovedWatch& fixture) {
                                                        for (int i = 0; i < 5; ++i) {
                                                            fixture.crate.setLocalPosition({float(i), 0, 0});
                                                            fixture.rack.setLocalPosition({0, float(i), 0});
                                                        }
                                                    },
                                                    {"Crate"}},
                                           MoveCase{"UnderANewParentThatMovesOn",
                                                    [](MovedWatch& fixture) {
                                                        fixture.lamp.setParent(&fixture.rack);
                                                        fixture.rack.setPosition({0, 0, 3});
                                                    },
                                                    {"Lamp", "Crate"}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(MovedWatch, AnObjectWatchedAfterItMovedIsListed) {
    auto& cart = object("Cart");
    cart.setPosition({4, 0, 0});
    cart.watchPose(true);
    cart.setPosition({5, 0, 0});
    EXPECT_THAT(taken(), ElementsAre("Cart"));
}

TEST_F(MovedWatch, WhatIsWatchedBelowAMovedParentLaterIsListed) {
    // Nothing under the cart is watched when it moves, so its move visits none of it.
    auto& cart = object("Cart");
    auto& seat = object("Seat", &cart);
    auto& spring = object("Spring", &seat);
    taken();
    cart.setPosition({4, 0, 0});
    spring.watchPose(true);
    seat.watchPose(true);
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
    crate.watchPose(false);
    auto& box = object("Box", &crate);
    box.watchPose(true);
    taken();
    lamp.setPosition({0, 1, 9});
    EXPECT_THAT(taken(), ElementsAre("Lamp", "Box")) << "through the crate, no longer watched itself";
    engine.world().destroy(crate);
    frame();
    taken();
    lamp.setPosition({0, 2, 9});
    EXPECT_THAT(taken(), ElementsAre("Lamp"));
}

TEST_F(MovedWatch, ObjectsNoLongerWatchedOrGoneAreNotFollowed) {
    lamp.watchPose(false);
    lamp.setPosition({1, 1, 1});
    crate.setPosition({2, 2, 2});
    engine.world().destroy(rack);
    frame();
    EXPECT_THAT(taken(), ElementsAre("(gone)"));
}

}  // namespace
