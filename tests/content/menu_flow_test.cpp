#include <string>

#include "content_fixture.h"
#include "platform/engine/button.h"

namespace contenttest {
namespace {

// From the main menu to a driving bus through the screens' own buttons: the names the screens compare
// and the scene indices they load must agree with the content.
class MenuFlow : public ContentFixture {
  protected:
    MenuFlow() { host.scenes().setWaitForParsing(true); }

    void press(const std::string& path) {
        engine::SceneObject* target = world().find(path);
        ASSERT_NE(target, nullptr) << path << " is not on screen";
        target->getComponent<engine::Button>()->click();
        seconds(2);
    }

    int scene() { return host.scenes().activeSceneIndex(); }
};

TEST_F(MenuFlow, CareerLevelOneIsReachedFromTheMainMenu) {
    std::string error;
    ASSERT_TRUE(host.scenes().loadSceneNow(2, &error)) << error;
    seconds(1);
    press("Canvas/Play");
    ASSERT_EQ(scene(), 3);
    press("Canvas/Select");
    ASSERT_EQ(scene(), 4);
    press("Canvas/Career");
    press("Canvas/Next");
    ASSERT_EQ(scene(), 5);
    press("Canvas/Panel/Levels/Level 1");
    press("Canvas/Select");
    ASSERT_EQ(scene(), 6);
    press("Canvas/Single");
    ASSERT_EQ(scene(), 7);
    seconds(2);
    EXPECT_NE(world().find("Bus 0"), nullptr);
    EXPECT_NE(world().find("Level 1"), nullptr);
    EXPECT_NE(world().find("Canvas/VehicleControls/SingleControlUI"), nullptr);
}

}  // namespace
}  // namespace contenttest
