/*
 * Checks that a world's structure version changes with its hierarchy, activity or components,
 * stays put for moves and renames, and is not repeated by a world made later. The first test runs
 * a table of changes against shared objects and compares the version before and after each one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/world.h"

namespace enginetest {
namespace {

class StructureVersion : public EngineFixture {};

TEST_F(StructureVersion, MovesWithEveryChangeOfHierarchyActivityOrComponentsAndNotWithPoses) {
    auto& parent = object("Parent");
    auto& child = object("Child", &parent);
    auto* journal = child.addComponent<Journal>();
    struct Case {
        const char* change;
        std::function<void()> make;
        bool moves;
    };
    // The order matters, because the cases share their objects: activation needs the deactivation
    // before it, and the child leaves its parent before the parent is destroyed, so it is still
    // there to be moved and renamed.
    const Case cases[] = {
        {"a new object", [&] { object("New"); }, true},
        {"deactivated", [&] { child.setActive(false); }, true},
        {"activated", [&] { child.setActive(true); }, true},
        {"a component disabled", [&] { journal->setEnabled(false); }, true},
        {"a component added", [&] { parent.addComponent<Journal>(); }, true},
        {"moved to another parent", [&] { child.setParent(nullptr); }, true},
        {"a component destroyed",
         [&] {
             engine.world().destroy(*journal);
             // Carries the destroy out inside the case, before the version is read again.
             engine.world().flushDestroys();
         },
         true},
        {"an object destroyed",
         [&] {
             engine.world().destroy(parent);
             engine.world().flushDestroys();
         },
         true},
        {"moved in space",
         [&] {
             child.setLocalPosition({1, 2, 3});
         },
         false},
        {"renamed", [&] { child.setName("Renamed"); }, false},
    };
    for (const Case& c : cases) {
        std::uint64_t before = engine.world().structureVersion();
        c.make();
        // Only a difference is asked for, not an increase or a step of one.
        EXPECT_EQ(engine.world().structureVersion() != before, c.moves) << c.change;
    }
}

TEST_F(StructureVersion, ANewWorldNeverReadsAsAnOlderOne) {
    std::uint64_t first = engine.world().structureVersion();
    engine::ManualClock otherClock;
    auto other = std::make_unique<engine::Engine>(otherClock);
    std::uint64_t second = other->world().structureVersion();
    // The second world is gone before the third is made, so a count that started over would show
    // up as an equal version.
    other.reset();
    engine::ManualClock thirdClock;
    engine::Engine third(thirdClock);
    EXPECT_NE(second, first);
    EXPECT_NE(third.world().structureVersion(), second) << "a world made where another was";
}

}  // namespace
}  // namespace enginetest
