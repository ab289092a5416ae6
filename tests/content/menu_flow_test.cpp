#include <string>

#include "content/content_fixture.h"
#include "platform/engine/prefs/preferences.h"
#include "platform/engine/ui/button.h"

namespace contenttest {
namespace {

// From the main menu to a driving bus through the screens' own buttons: the names the screens compare
// and the scene indices they load must agree with the content.
class MenuFlow : public ContentFixture {
  protected:
    MenuFlow() { host.scenes().setWaitForParsing(true); }

    void tap(const std::string& path) {
        ASSERT_TRUE(press(path)) << path << " is not on screen";
        seconds(2);
    }

    int scene() { return host.scenes().activeSceneIndex(); }
};

TEST_F(MenuFlow, CareerLevelOneIsReachedFromTheMainMenu) {
    std::string error;
    ASSERT_TRUE(host.scenes().loadSceneNow(2, &error)) << error;
    seconds(1);
    tap("Canvas/Play");
    ASSERT_EQ(scene(), 3);
    tap("Canvas/Select");
    ASSERT_EQ(scene(), 4);
    tap("Canvas/Career");
    tap("Canvas/Next");
    ASSERT_EQ(scene(), 5);
    tap("Canvas/Panel/Levels/Level 1");
    tap("Canvas/Select");
    ASSERT_EQ(scene(), 6);
    tap("Canvas/Single");
    ASSERT_EQ(scene(), 7);
    seconds(2);
    EXPECT_NE(world().find("Bus 0"), nullptr);
    EXPECT_NE(world().find("Level 1"), nullptr);
    EXPECT_NE(world().find("Canvas/VehicleControls/SingleControlUI"), nullptr);
}

TEST_F(MenuFlow, TheFirstPlayPaysTheStartingCoinsOnce) {
    std::string error;
    ASSERT_TRUE(host.scenes().loadSceneNow(2, &error)) << error;
    seconds(1);
    tap("Canvas/Play");
    int granted = host.engine().preferences().getInt("TotalCoinsEarned");
    EXPECT_GT(granted, 0);
    tap("Canvas/Back");  // Through the loading scene, back to the menu.
    seconds(2);
    ASSERT_EQ(scene(), 2);
    tap("Canvas/Play");
    EXPECT_EQ(host.engine().preferences().getInt("TotalCoinsEarned"), granted);
}

}  // namespace
}  // namespace contenttest
