/*
 * Loads each listed scene and runs it for a second, then checks which bus and level roots the
 * level scene leaves switched off.
 */
#include <string>

#include "content/content_fixture.h"

namespace contenttest {
namespace {

TEST_F(ContentFixture, EverySceneOfTheListLoadsAndRuns) {
    ASSERT_TRUE(started);
    ASSERT_EQ(host.scenes().sceneCount(), 8);
    for (int index = 0; index < host.scenes().sceneCount(); ++index) {
        std::string error;
        // A failed load is recorded without ending the test, so the remaining scenes are still
        // tried.
        EXPECT_TRUE(host.scenes().loadSceneNow(index, &error)) << "scene " << index << ": " << error;
        seconds(1);
    }
}

TEST_F(ContentFixture, TheLevelSceneHoldsEveryBusAndEveryCareerLevelInactive) {
    enterLevel(0);
    for (int bus = 1; bus < 5; ++bus) {
        // Looked up through the roots because find passes over inactive ones, which is also why
        // find at the end shows that Level 1 is active.
        const engine::SceneObject* root = rootNamed("Bus " + std::to_string(bus));
        ASSERT_NE(root, nullptr) << bus;
        EXPECT_FALSE(root->activeSelf()) << bus;
    }
    for (int level = 2; level <= 10; ++level) {
        const engine::SceneObject* root = rootNamed("Level " + std::to_string(level));
        ASSERT_NE(root, nullptr) << level;
        EXPECT_FALSE(root->activeSelf()) << level;
    }
    EXPECT_NE(world().find("Level 1"), nullptr) << "the level played is brought out";
}

}  // namespace
}  // namespace contenttest
