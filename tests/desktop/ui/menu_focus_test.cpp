/*
 * Checks which button has the keyboard or gamepad focus and where each arrow moves it. The focus
 * holds no list of its own: it is given the world on each call, and the canvas size and the
 * ad-covered areas through setCanvas, so a test changes one of these and asks again. The later
 * tests put the buttons on a scrolling strip, where moving the focus also slides the content.
 */
#include "desktop/ui/menu_focus.h"

#include "desktop/desktop_fixture.h"
#include "platform/engine/ui/scroll_strip.h"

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
    // The canvas is centred on 0, so a 1920-wide one ends at 960 and leaves x = 1200 outside,
    // while a 2800-wide one ends at 1400 and takes it in.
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

TEST_F(MenuFocusTest, TheFocusPassesOverButtonsUnderAnAd) {
    auto& left = button("Left", -400, 0, clicks);
    button("Middle", 0, 0, clicks);
    auto& right = button("Right", 400, 0, clicks);
    const engine::Widget::Rect banner{-150, -150, 150, 150};  // Over the middle button's centre.
    focus.setCanvas({1920, 1080}, {banner});
    ASSERT_EQ(focus.current(engine.world()), &left);
    focus.move(engine.world(), MenuFocus::Direction::Right);
    EXPECT_EQ(focus.current(engine.world()), &right);
    // The sides are given as left, bottom, right, top, so this covers the whole 1920x1080 canvas,
    // and with no button left current() returns null.
    focus.setCanvas({1920, 1080}, {{-960, -540, 960, 540}});  // A full-screen ad takes everything.
    EXPECT_EQ(focus.current(engine.world()), nullptr);
    // Leaving out the second argument clears the covered areas given before, the banner's
    // included.
    focus.setCanvas({1920, 1080});
    // The focus goes back to Left, not to Right where it stood before the ad, nor to Middle, which
    // is now uncovered and nearer the canvas's centre.
    ASSERT_EQ(focus.current(engine.world()), &left) << "the ad closed: the focus starts over";
    focus.move(engine.world(), MenuFocus::Direction::Right);
    EXPECT_EQ(focus.current(engine.world())->object().name(), "Middle") << "the banner went away";
}

// Six buttons 400 apart on a strip as wide as the canvas, its content sliding between -2000 and 0:
// the first three show at the start.
class MenuFocusOnAStrip : public MenuFocusTest {
  protected:
    // A button's place on the canvas is 400 * i plus the content's x. At x = 0 the first three
    // stand at 0, 400 and 800, within the 960 half-width; at minX = -2000 the sixth stands at 2000
    // - 2000 = 0.
    MenuFocusOnAStrip() {
        strip = &widget<engine::ScrollStrip>("Strip", 0, 0, 1920, 300);
        content = &place("Content", 0, 0);
        strip->content = content;
        strip->minX = -2000;
        strip->maxX = 0;
        for (int i = 0; i < 6; ++i)
            levels.push_back(&button("Level " + std::to_string(i + 1), 400.0f * i, 0, clicks, content));
        // Back is placed on the canvas, not on the content, so scrolling leaves it where it is.
        back = &button("Back", -800, 400, clicks);
        focus.setCanvas({1920, 1080});
    }

    float contentX() const { return content->localPosition().x; }

    engine::ScrollStrip* strip = nullptr;
    engine::SceneObject* content = nullptr;
    std::vector<engine::Button*> levels;
    engine::Button* back = nullptr;
};

TEST_F(MenuFocusOnAStrip, TheArrowsWalkTheStripAndScrollEachButtonToItsMiddle) {
    // This comes before the first call to current(), so the starting button is chosen with the
    // strip already scrolled: 800 - 800 puts the third one at 0.
    strip->scrollTo(-800);  // The screen opened on its third button.
    ASSERT_EQ(focus.current(engine.world()), levels[2]) << "the focus starts at the strip's middle";
    for (int i = 3; i < 6; ++i) {
        focus.move(engine.world(), MenuFocus::Direction::Right);
        ASSERT_EQ(focus.current(engine.world()), levels[static_cast<std::size_t>(i)])
            << "past the window's edge";
    }
    EXPECT_FLOAT_EQ(contentX(), -2000) << "the last button sits as near the middle as the strip goes";
    focus.move(engine.world(), MenuFocus::Direction::Right);
    EXPECT_EQ(focus.current(engine.world()), levels[5]) << "nothing further right";
    // Five steps left, from the sixth button to the first, bring the content back from -2000 to 0.
    for (int i = 4; i >= 0; --i)
        focus.move(engine.world(), MenuFocus::Direction::Left);
    EXPECT_EQ(focus.current(engine.world()), levels[0]);
    EXPECT_FLOAT_EQ(contentX(), 0);
    // Looking for a button above may weigh those on the strip too, but only the one that gets the
    // focus may move the content.
    focus.move(engine.world(), MenuFocus::Direction::Up);
    EXPECT_EQ(focus.current(engine.world()), back);
    EXPECT_FLOAT_EQ(contentX(), 0) << "only judging where a button would go moves nothing";
}

TEST_F(MenuFocusOnAStrip, AButtonTheStripCannotBringIntoTheWindowIsPassedOver) {
    // The fourth button is at 1200 on the content, so it gets no nearer than 1200 - 400 = 800,
    // which is already the edge of the 1600-wide canvas set below.
    strip->minX = -400;  // Only one step of scrolling: the fourth button's middle stays at 800 + 200.
    focus.setCanvas({1600, 1080});
    focus.move(engine.world(), MenuFocus::Direction::Right);
    focus.move(engine.world(), MenuFocus::Direction::Right);
    focus.move(engine.world(), MenuFocus::Direction::Right);
    EXPECT_EQ(focus.current(engine.world()), levels[2]);
    // The third button would need -800 to reach the middle; the scroll stops at minX instead, and
    // the button still takes the focus at 800 - 400 = 400.
    EXPECT_FLOAT_EQ(contentX(), -400);
}

}  // namespace
