#include "desktop/input/control_driver.h"

#include "desktop/desktop_fixture.h"
#include "platform/engine/core/input_state.h"

namespace {

using desktop::ControlAction;
using desktop::ControlDriver;
using Source = ControlDriver::Source;

class ControlDriverTest : public desktoptest::DesktopFixture {
  protected:
    desktop::PointerInput pointer{engine};
    ControlDriver controls{engine, pointer};
    int clicks = 0;
};

TEST_F(ControlDriverTest, AKeyHoldsTheNamedButtonAndClicksItOnRelease) {
    auto& race = button("Race", 700, -300, clicks);  // The second name the accelerator goes by.
    controls.press(Source::Keyboard, ControlAction::Accelerate, engine::Key::Up);
    controls.apply();
    EXPECT_TRUE(race.pressed());
    EXPECT_TRUE(engine.system<engine::InputState>().isDown(engine::Key::Up));
    controls.release(Source::Keyboard, ControlAction::Accelerate, engine::Key::Up);
    controls.apply();
    EXPECT_FALSE(race.pressed());
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine.system<engine::InputState>().isDown(engine::Key::Up));
}

TEST_F(ControlDriverTest, TheFirstNameWinsAndOnlyLiveButtonsCount) {
    int acceleratorClicks = 0, raceClicks = 0;
    auto& accelerator = button("Accelerator", 0, 0, acceleratorClicks);
    button("Race", 300, 0, raceClicks);
    accelerator.interactable = false;
    controls.press(Source::Keyboard, ControlAction::Accelerate, engine::Key::W);
    controls.release(Source::Keyboard, ControlAction::Accelerate, engine::Key::W);
    EXPECT_EQ(acceleratorClicks, 0);
    EXPECT_EQ(raceClicks, 1) << "a button that is not interactable is passed over";
    accelerator.interactable = true;
    controls.press(Source::Keyboard, ControlAction::Accelerate, engine::Key::W);
    controls.release(Source::Keyboard, ControlAction::Accelerate, engine::Key::W);
    EXPECT_EQ(acceleratorClicks, 1);
}

TEST_F(ControlDriverTest, KeyboardAndPadHoldTheSameButtonApart) {
    auto& brake = button("Brake", 0, 0, clicks);
    controls.press(Source::Keyboard, ControlAction::Brake, engine::Key::Down);
    controls.press(Source::Pad, ControlAction::Brake, engine::Key::Down);
    controls.release(Source::Keyboard, ControlAction::Brake, engine::Key::Down);
    controls.apply();
    EXPECT_TRUE(brake.pressed());
    EXPECT_TRUE(engine.system<engine::InputState>().isDown(engine::Key::Down)) << "the pad still holds it";
    controls.releaseAll();
    controls.apply();
    EXPECT_FALSE(brake.pressed());
    EXPECT_EQ(clicks, 1) << "letting go of everything clicks nothing";
}

TEST_F(ControlDriverTest, SteeringKeysTurnTheWheelAndLetItComeBack) {
    auto& w = wheel(-600, -300);
    controls.press(Source::Keyboard, ControlAction::SteerRight, engine::Key::Right);
    for (int i = 0; i < 30; ++i) {
        controls.apply();
        frames(1);
    }
    EXPECT_GT(w.angle(), 200);
    controls.setStick(-1);
    EXPECT_EQ(controls.steeringAxis(), 0) << "key right and stick left cancel out";
    controls.setStick(0);
    controls.release(Source::Keyboard, ControlAction::SteerRight, engine::Key::Right);
    for (int i = 0; i < 120; ++i) {
        controls.apply();
        frames(1);
    }
    EXPECT_EQ(w.angle(), 0);
}

TEST_F(ControlDriverTest, EnterPressesTheFirstButtonOfTheTopmostDialog) {
    auto& dialogs = place("Dialogues", 0, 0);
    auto& pause = place("Pause", 0, 0, &dialogs);
    int resume = 0, home = 0, behind = 0;
    button("Behind", 0, -400, behind);
    button("Resume", 0, 0, resume, &pause);
    button("Home", 0, -150, home, &pause);
    auto& complete = place("Complete", 0, 0, &dialogs);
    int next = 0;
    auto& nextButton = button("Next", 0, 0, next, &complete);
    complete.setActive(false);

    controls.press(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    controls.release(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    EXPECT_EQ(resume, 1);
    EXPECT_EQ(home + behind + next, 0);

    complete.setActive(true);
    nextButton.interactable = true;
    controls.press(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    controls.release(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    EXPECT_EQ(next, 1) << "the dialog drawn last is on top";
}

TEST_F(ControlDriverTest, F3TogglesTheOverlayAndPressesNothing) {
    button("Pause", 0, 0, clicks);
    controls.press(Source::Keyboard, ControlAction::StatsOverlay, engine::Key::F3);
    controls.release(Source::Keyboard, ControlAction::StatsOverlay, engine::Key::F3);
    EXPECT_TRUE(controls.statsOverlay());
    controls.press(Source::Keyboard, ControlAction::StatsOverlay, engine::Key::F3);
    EXPECT_FALSE(controls.statsOverlay());
    EXPECT_EQ(clicks, 0);
}

}  // namespace
