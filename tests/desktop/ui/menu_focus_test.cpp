#include "desktop/ui/menu_focus.h"

#include "desktop/desktop_fixture.h"

namespace {

using desktop::MenuFocus;

class MenuFocusTest : public desktoptest::DesktopFixture {
  protected:
    MenuFocus focus;
    int clicks = 0;
};

TEST_F(MenuFocusTest, TheFocusGoesOnlyToButtonsThePlayerCanSee) {
    auto& first = button("Level 1", 0, 0, clicks);
    auto& second = button("Level 2", 600, 0, clicks);
    auto& offScreen = button("Level 3", 1200, 0, clicks);  // Past the right edge of a 16:9 window.
    focus.setCanvas({1920, 1080});
    EXPECT_EQ(focus.current(engine.world()), &first);
    focus.move(engine.world(), MenuFocus::Direction::Right);
    EXPECT_EQ(focus.current(engine.world()), &second);
    focus.move(engine.world(), MenuFocus::Direction::Right);
    EXPECT_EQ(focus.current(engine.world()), &second) << "nothing visible further right";
    focus.setCanvas({2800, 1080});  // A wider window shows it.
    focus.move(engine.world(), MenuFocus::Direction::Right);
    EXPECT_EQ(focus.current(engine.world()), &offScreen);
    offScreen.object().setActive(false);
    EXPECT_EQ(focus.current(engine.world()), &first) << "a focus that went away starts over";
}

}  // namespace
