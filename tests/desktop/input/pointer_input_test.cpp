/*
 * Feeds finger events straight into PointerInput and checks which widget each finger takes hold
 * of. A finger is known by its id from down() through move() to up(), and what lies under it at
 * down() decides whether it works a button, wheel or slider, moves the camera or does nothing.
 * Coordinates are those the widgets are placed with, y growing upward. Buttons can also be held
 * without a position, through hold() and release().
 */
#include "desktop/input/pointer_input.h"

#include "desktop/desktop_fixture.h"
#include "platform/engine/core/input_state.h"

namespace {

using desktop::PointerInput;

class PointerInputTest : public desktoptest::DesktopFixture {
  protected:
    PointerInput pointer{engine};
    int clicks = 0;
};

TEST_F(PointerInputTest, AButtonIsHeldWhileTheFingerStaysAndClicksWhenItLiftsOverIt) {
    auto& pedal = button("Accelerator", 500, -300, clicks);
    pointer.down(1, 500, -300);
    EXPECT_TRUE(pedal.pressed());
    pointer.move(1, 900, 0);  // Sliding off keeps the hold, as a pedal needs.
    EXPECT_TRUE(pedal.pressed());
    // The button is 200 by 100 around (500, -300), so (900, 0) was well outside and this point is
    // inside again. Only the place of lifting decides the click.
    pointer.move(1, 510, -290);
    pointer.up(1, 510, -290);
    EXPECT_FALSE(pedal.pressed());
    EXPECT_EQ(clicks, 1);

    pointer.down(1, 500, -300);
    pointer.up(1, 0, 0);
    EXPECT_FALSE(pedal.pressed());
    EXPECT_EQ(clicks, 1) << "a finger lifted away from the button does not click it";
}

TEST_F(PointerInputTest, TwoFingersOnOneButtonKeepItHeldUntilTheLastLifts) {
    auto& pedal = button("Brake", 0, 0, clicks);
    pointer.down(1, 0, 0);
    pointer.down(2, 20, 10);
    pointer.up(1, 0, 0);
    EXPECT_TRUE(pedal.pressed());
    pointer.up(2, 20, 10);
    EXPECT_FALSE(pedal.pressed());
    // Each finger lifted over the button clicks it, even the first, which leaves it still pressed.
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerInputTest, OneFingerSteersWhileAnotherHoldsAPedal) {
    auto& pedal = button("Accelerator", 700, -300, clicks);
    auto& w = wheel(-600, -300);
    pointer.down(7, 700, -300);
    pointer.down(8, -600, -200);  // The wheel's top.
    // Seen from the wheel's centre the finger goes from (0, 100) to (100, 0), from straight up to
    // straight right, and clockwise counts as positive.
    pointer.move(8, -500, -300);  // A quarter turn clockwise.
    EXPECT_NEAR(w.angle(), 90, 1e-3);
    EXPECT_TRUE(pedal.pressed());
    pointer.up(8, -500, -300);
    EXPECT_FALSE(w.isHeld());
    EXPECT_TRUE(pedal.pressed());
}

TEST_F(PointerInputTest, ASliderFollowsTheFingerAcrossItsWidth) {
    auto& volume = widget<engine::Slider>("Volume", 0, 0, 400, 40);
    volume.maxValue = 10;
    volume.wholeNumbers = true;
    pointer.down(1, -200, 0);
    EXPECT_EQ(volume.value(), 0);
    pointer.move(1, 100, 300);  // Off the track, the value still follows the finger's x.
    // The track runs from -200 to 200, so x = 100 is 300 / 400 = 0.75 of the way: 7.5 of 10,
    // rounded to 8 as only whole numbers are allowed.
    EXPECT_EQ(volume.value(), 8);
    pointer.up(1, 100, 300);
    pointer.move(1, 200, 0);
    EXPECT_EQ(volume.value(), 8) << "a lifted finger drags nothing";
}

TEST_F(PointerInputTest, AFingerOnNothingIsTheCameraPointerAndAShieldStopsIt) {
    auto& input = engine.system<engine::InputState>();
    pointer.down(1, 300, 300);
    pointer.move(1, 330, 310);
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_FLOAT_EQ(input.dragX(), 30);
    pointer.down(2, 100, 100);  // A second free finger does not take the camera over.
    pointer.move(2, 0, 0);
    // Still the first finger's x: the second one moved to 0 without being followed.
    EXPECT_FLOAT_EQ(input.pointerX(), 330);
    pointer.up(1, 330, 310);
    EXPECT_FALSE(input.pointerHeld());

    auto& under = button("Under", 0, 0, clicks);
    auto& panel = widget<engine::Image>("Panel", 0, 0, 1920, 1080);  // Drawn later: on top.
    panel.raycastTarget = true;
    pointer.down(3, 0, 0);
    // The panel swallows the touch: it reaches neither the button below nor the camera.
    EXPECT_FALSE(input.pointerHeld());
    EXPECT_FALSE(under.pressed());
    pointer.up(3, 0, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, AWheelsOwnPictureIsNoShieldButAPanelAboveItIs) {
    auto& w = wheel(0, 0);
    auto* picture = w.object().addComponent<engine::Image>();
    picture->width = picture->height = 300;
    picture->raycastTarget = true;
    pointer.down(1, 0, 100);
    EXPECT_TRUE(w.isHeld());
    pointer.up(1, 0, 100);

    auto& panel = widget<engine::Image>("Panel", 0, 0, 1920, 1080);
    panel.raycastTarget = true;
    pointer.down(2, 0, 100);
    EXPECT_FALSE(w.isHeld());
}

TEST_F(PointerInputTest, CancellingLetsEverythingGoWithoutClicks) {
    auto& pedal = button("Accelerator", 0, 0, clicks);
    auto& w = wheel(-600, -300);
    pointer.down(1, 0, 0);
    pointer.down(2, -600, -200);
    // One finger each for the button, the wheel and the camera, so cancelling has to end all three
    // kinds of hold.
    pointer.down(3, 800, 400);
    pointer.cancelAll();
    EXPECT_FALSE(pedal.pressed());
    EXPECT_FALSE(w.isHeld());
    EXPECT_FALSE(engine.system<engine::InputState>().pointerHeld());
    // The finger's real lift can still arrive after a cancel; its hold is gone, so it must not
    // click.
    pointer.up(1, 0, 0);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, AHeldButtonThatGoesAwayIsNeitherPressedNorClickedAfterwards) {
    auto& pedal = button("Accelerator", 0, 0, clicks);
    // The caller picks the id and names the button itself, so no position is looked up.
    pointer.hold(-5, pedal);
    EXPECT_TRUE(pedal.pressed());
    pedal.object().setActive(false);
    EXPECT_FALSE(pedal.pressed());
    pointer.release(-5, true);
    EXPECT_EQ(clicks, 0) << "an inactive button cannot be clicked";
    engine.world().destroy(pedal.object());
    frames(1);
    // A touch where the destroyed button stood must find nothing to press.
    pointer.down(1, 0, 0);
    pointer.up(1, 0, 0);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
