#include <cmath>
#include <string>

#include "content/content_fixture.h"
#include "platform/engine/prefs/preferences.h"

namespace contenttest {
namespace {

// The level screen of the committed content: where its strip puts the buttons and which carry a lock or
// a video badge.
class LevelScreen : public ContentFixture {
  protected:
    void open(int furthest) {
        host.engine().preferences().setInt("Level", furthest);
        host.engine().preferences().setInt("Medal 0", 3);
        std::string error;
        ASSERT_TRUE(host.scenes().loadSceneNow(5, &error)) << error;
        host.frames(2);
    }

    const engine::SceneObject* levelButton(int level) {
        return world().find("Canvas/Panel/Levels/Level " + std::to_string(level + 1));
    }
    bool shows(int level, const std::string& child) {
        const engine::SceneObject* b = levelButton(level);
        const engine::SceneObject* c = b ? b->findChild(child) : nullptr;
        return c && c->activeInHierarchy();
    }
};

TEST_F(LevelScreen, TheSelectedLevelSitsInTheMiddleWithItsNeighboursInView) {
    for (int furthest : {0, 4, 9}) {
        SCOPED_TRACE(furthest);
        open(furthest);
        ASSERT_NE(levelButton(furthest), nullptr);
        EXPECT_NEAR(levelButton(furthest)->position().x, 0, 1);
        for (int neighbour : {furthest - 1, furthest + 1}) {
            if (neighbour < 0 || neighbour > 9) continue;
            EXPECT_LT(std::abs(levelButton(neighbour)->position().x), 960 - 110) << neighbour;
        }
    }
}

// A fresh install: level 0 open, level 1 behind a video, the rest locked; open levels carry no lock.
TEST_F(LevelScreen, LocksAndBadgesFollowTheFurthestLevel) {
    for (int furthest : {0, 1, 4}) {
        SCOPED_TRACE(furthest);
        open(furthest);
        for (int level = 0; level < 10; ++level) {
            SCOPED_TRACE(level);
            EXPECT_EQ(shows(level, "Lock"), level > furthest + 1);
            EXPECT_EQ(shows(level, "VideoBadge"), level == furthest + 1);
        }
    }
}

}  // namespace
}  // namespace contenttest
