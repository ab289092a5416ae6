/*
 * Checks the scene_data lookups that components use on fields filled by a scene. A lookup that
 * succeeds returns a pointer and logs nothing; one that meets a hole returns null and logs one
 * error naming the object, the component type and the field. The fixture builds a component with
 * good entries and deliberate holes, and the tests compare the captured log lines word for word.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "progress/game_fixture.h"
#include "progress/scene_data.h"

namespace bustest {
namespace {

namespace data = bus::scene_data;

// What a scene may hand a component, complete or with holes.
class Handed : public engine::Component {
  public:
    // The name given here is the type name that appears in the expected log lines, as in "Menu:
    // Handed.prices".
    static void describe(engine::TypeBuilder<Handed>& t) { t.name("Handed"); }

    std::vector<int> prices;
    std::vector<engine::Ref<engine::SceneObject>> panels;
    engine::Ref<engine::SceneObject> panel;
};

class SceneDataTest : public GameFixture {
  protected:
    // Spawning in the initialiser works because the GameFixture constructor has already launched
    // the engine.
    SceneDataTest() : handed(spawn<Handed>("Menu")) {
        engine::SceneObject& shown = object("Shown");
        object("Child", &shown);
        handed.prices = {5, 7};
        // Entry 1 is an empty reference: the index is in range but nothing is set, which liveAt
        // must report differently from an index past the end.
        handed.panels = {engine::Ref<engine::SceneObject>(shown), engine::Ref<engine::SceneObject>()};
        handed.panel = engine::Ref<engine::SceneObject>(shown);
    }

    // Owned by the engine's world, so it would dangle after a relaunch.
    Handed& handed;
};

TEST_F(SceneDataTest, ALookupThatFindsItsPieceSaysNothing) {
    // Fatal, because the next line dereferences the result.
    ASSERT_NE(data::at(handed, handed.prices, 1, "prices"), nullptr);
    EXPECT_EQ(*data::at(handed, handed.prices, 1, "prices"), 7);
    EXPECT_EQ(data::liveAt(handed, handed.panels, 0, "panels"), handed.panel.get());
    EXPECT_EQ(data::assigned(handed, handed.panel, "panel"), handed.panel.get());
    EXPECT_EQ(data::childOf(handed, handed.panel.get(), 0, "panel")->name(), "Child");
    EXPECT_TRUE(logLines.lines().empty());
}

TEST_F(SceneDataTest, AHoleIsOneErrorLineNamingObjectTypeAndField) {
    struct Case {
        const char* what;
        std::function<bool()> lookUp;  // True when the lookup came back empty.
        std::string line;
    };
    // The lambdas capture this by reference, so it has to outlive the cases.
    const engine::Ref<engine::SceneObject> unset;
    const std::vector<Case> cases = {
        {"index past the list", [&] { return !data::at(handed, handed.prices, 2, "prices"); },
         "Menu: Handed.prices has no entry 2"},
        {"negative index", [&] { return !data::at(handed, handed.prices, -1, "prices"); },
         "Menu: Handed.prices has no entry -1"},
        {"entry left empty", [&] { return !data::liveAt(handed, handed.panels, 1, "panels"); },
         "Menu: Handed.panels entry 1 is not set"},
        {"reference left empty", [&] { return !data::assigned(handed, unset, "panel"); },
         "Menu: Handed.panel is not set"},
        {"no such child", [&] { return !data::childOf(handed, handed.panel.get(), 3, "panel"); },
         "Menu: Handed.panel has no child 3"},
        {"no holder for the child", [&] { return !data::childOf(handed, nullptr, 0, "panel"); },
         "Menu: Handed.panel is not set"},
        {"component missing from its holder",
         [&] { return !data::required<Handed>(handed, handed.panel.get(), "Handed"); },
         "Menu: Handed found no Handed on Shown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must start from an empty log, or the count of exactly one line would include
        // those of earlier cases.
        logLines.clear();
        EXPECT_TRUE(c.lookUp());
        // Fatal, so that the checks below do not index an empty list.
        ASSERT_EQ(logLines.lines().size(), 1u);
        EXPECT_EQ(logLines.lines()[0].text, c.line);
        EXPECT_EQ(logLines.lines()[0].level, engine::LogLevel::Error);
    }
}

// The lookup that failed to find the holder has already logged its line. If required logged too,
// one hole would produce two errors.
TEST_F(SceneDataTest, ARequiredComponentOnAMissingHolderIsLeftToWhoeverLookedTheHolderUp) {
    EXPECT_EQ(data::required<Handed>(handed, nullptr, "Handed"), nullptr);
    EXPECT_TRUE(logLines.lines().empty());
}

}  // namespace
}  // namespace bustest
