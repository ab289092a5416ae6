/*
 * Checks that finding an object by name or path stays right while the hierarchy changes under it.
 * Asking before and after each change matters, because an answer kept from the first question
 * would show up as a wrong second one. The changes cover creation, renaming, staging, switching on
 * and off, reparenting and destruction. Expected answers follow depth-first order among active
 * objects, and a destroy is followed by a frame before the next question.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/engine_fixture.h"
#include "platform/engine/core/world.h"

namespace enginetest {
namespace {

// Finds are answered from what earlier finds of the same name or path met; each test asks once, changes
// the hierarchy, and asks again.
class WorldFind : public EngineFixture {
  protected:
    engine::SceneObject* find(const std::string& nameOrPath) { return engine.world().find(nameOrPath); }
};

TEST_F(WorldFind, SeesObjectsCreatedRenamedAndJoinedFromStaging) {
    auto& lamp = object("Lamp");
    ASSERT_EQ(find("Lamp"), &lamp);
    // Asks for a name nobody has yet, so that the rename below must also overturn a remembered
    // miss.
    EXPECT_EQ(find("Street"), nullptr);

    lamp.setName("Street");
    EXPECT_EQ(find("Lamp"), nullptr);
    EXPECT_EQ(find("Street"), &lamp);

    auto& second = object("Lamp");
    object("Street");
    EXPECT_EQ(find("Lamp"), &second);
    EXPECT_EQ(find("Street"), &lamp) << "still the first of two, depth first";

    auto& staged = engine.world().createStaged("Loaded");
    EXPECT_EQ(find("Loaded"), nullptr) << "not in the scene before it is committed";
    engine.world().commitStaged({engine::Ref<engine::SceneObject>(staged)});
    EXPECT_EQ(find("Loaded"), &staged);

    // More names than are kept: the answers start over and stay right.
    for (int i = 0; i < 5000; ++i)
        find("Nothing " + std::to_string(i));
    EXPECT_EQ(find("Street"), &lamp);
}

TEST_F(WorldFind, APathFollowsActivityMovesAndDestroys) {
    auto& firstCanvas = object("Canvas");
    auto& panel = object("Panel", &firstCanvas);
    auto& ok = object("Ok", &panel);
    auto& secondCanvas = object("Canvas");
    auto& otherOk = object("Ok", &object("Panel", &secondCanvas));
    ASSERT_EQ(find("Canvas/Panel/Ok"), &ok);

    firstCanvas.setActive(false);
    EXPECT_EQ(find("Canvas/Panel/Ok"), &otherOk) << "an inactive root is passed over";
    firstCanvas.setActive(true);
    ok.setActive(false);
    EXPECT_EQ(find("Canvas/Panel/Ok"), &otherOk);
    ok.setActive(true);
    EXPECT_EQ(find("Canvas/Panel/Ok"), &ok);

    // The panel becomes a root with its button still under it, so the button's path now starts at
    // the panel.
    panel.setParent(nullptr);
    EXPECT_EQ(find("Canvas/Panel/Ok"), &otherOk);
    EXPECT_EQ(find("Panel/Ok"), &ok);

    engine.world().destroy(secondCanvas);
    frame();
    // The second canvas took its button with it, and the first no longer has a panel.
    EXPECT_EQ(find("Canvas/Panel/Ok"), nullptr);
}

TEST_F(WorldFind, ANameSkipsWhatLiesUnderAnInactiveObject) {
    auto& front = object("Front");
    auto& frontWheel = object("Wheel", &object("Axle", &front));
    auto& back = object("Back");
    auto& backWheel = object("Wheel", &back);
    ASSERT_EQ(find("Wheel"), &frontWheel);

    // Switched off two levels above the wheel, whose own switch stays on.
    front.setActive(false);
    EXPECT_EQ(find("Wheel"), &backWheel);
    front.setActive(true);
    EXPECT_EQ(find("Wheel"), &frontWheel);

    // Joins as the last child, behind the wheel that is already there.
    frontWheel.setParent(&back);
    EXPECT_EQ(find("Wheel"), &backWheel) << "now after the other under the same parent";

    engine.world().destroy(backWheel);
    frame();
    EXPECT_EQ(find("Wheel"), &frontWheel);
}

}  // namespace
}  // namespace enginetest
