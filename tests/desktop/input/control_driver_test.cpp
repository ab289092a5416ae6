/*
 * Drives on-screen controls from keys and pads and checks what the player would see: buttons held
 * or clicked, the wheel turned, the focus moved. Tests call press() and release() with a source,
 * an action and a key; the driver finds the widget that action means at that moment and works it
 * through the shared PointerInput. apply() is the per-frame call that carries held keys over to
 * the scene as it now stands, so tests call it before checking held state or after changing what
 * is active.
 */
#include "desktop/input/control_driver.h"

#include <array>
#include <string>

#include "desktop/desktop_fixture.h"
#include "platform/engine/core/input_state.h"
#include "platform/engine/ui/scroll_strip.h"

namespace {

using desktop::ControlAction;
using desktop::ControlDriver;
using Source = ControlDriver::Source;

class ControlDriverTest : public desktoptest::DesktopFixture {
  protected:
    // The driver is built with this pointer, so it has to be declared first.
    desktop::PointerInput pointer{engine};
    ControlDriver controls{engine, pointer};
    int clicks = 0;
};

TEST_F(ControlDriverTest, AKeyHoldsTheNamedButtonAndClicksItOnRelease) {
    auto& race = button("Race", 700, -300, clicks);  // The second name the accelerator goes by.
    controls.press(Source::Keyboard, ControlAction::Accelerate, engine::Key::Up);
    controls.apply();
    EXPECT_TRUE(race.pressed());
    // The key also reaches the engine's input state, so code that reads keys sees it beside the
    // held button.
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
    // No apply() is needed for a click: the press and release find the button and click it
    // themselves.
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
    // Each source has its own hold on the button. Letting the keyboard's go clicks once, which is
    // the single click counted at the end, but the button stays down for the pad.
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
    // Thirty frames are half a second of holding the key. The wheel turns over time, so each frame
    // needs both apply() and an engine step.
    for (int i = 0; i < 30; ++i) {
        controls.apply();
        frames(1);
    }
    EXPECT_GT(w.angle(), 200);
    controls.setStick(-1);
    // The axis adds the key's +1 to the stick's -1, giving 0.
    EXPECT_EQ(controls.steeringAxis(), 0) << "key right and stick left cancel out";
    controls.setStick(0);
    controls.release(Source::Keyboard, ControlAction::SteerRight, engine::Key::Right);
    // With neither key nor stick in use, two seconds of frames must bring the wheel back to
    // exactly 0, not merely close to it.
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
    // With this dialog inactive, Pause is the topmost one showing, so the first Enter must go to
    // Resume, which was added to it before Home.
    complete.setActive(false);

    controls.press(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    controls.release(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    EXPECT_EQ(resume, 1);
    // One sum covers three counters, as none can go below zero: a single stray click on any of the
    // buttons would show.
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
    // The overlay switches on the press, not the release: it is already off here although the key
    // has not come up again.
    controls.press(Source::Keyboard, ControlAction::StatsOverlay, engine::Key::F3);
    EXPECT_FALSE(controls.statsOverlay());
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlDriverTest, APedalKeyHeldThroughAStopTakesThePedalAgainWhenItComesBack) {
    auto& panel = place("Controls", 0, 0);
    auto& gas = button("Accelerator", 700, -300, clicks, &panel);
    controls.press(Source::Pad, ControlAction::Accelerate, engine::Key::Up);  // A trigger, held.
    controls.apply();
    ASSERT_TRUE(gas.pressed());
    panel.setActive(false);  // The stop takes the controls away.
    // The pad is still holding its trigger, yet the button must drop its pressed state once its
    // panel is inactive. The driver has to remember the held key, because no second press() comes
    // later in the test.
    controls.apply();
    EXPECT_FALSE(gas.pressed());
    panel.setActive(true);
    controls.apply();
    EXPECT_TRUE(gas.pressed()) << "the trigger still down drives again at once";
    controls.release(Source::Pad, ControlAction::Accelerate, engine::Key::Up);
    controls.apply();
    EXPECT_FALSE(gas.pressed());
}

TEST_F(ControlDriverTest, APedalKeyPressedWhileTheControlsAreAwayDrivesWhenTheyComeBack) {
    auto& panel = place("Controls", 0, 0);
    auto& gas = button("Accelerator", 700, -300, clicks, &panel);
    int doors = 0;
    auto& closeDoors = button("CloseDoors", 0, -300, doors);
    panel.setActive(false);  // At a stop: only the doors' button.
    // The same key has two meanings here. With no live pedal it moves the focus; once the panel is
    // back, apply() turns the held key into the accelerator without a new press.
    controls.press(Source::Keyboard, ControlAction::Accelerate, engine::Key::Up);
    controls.apply();
    EXPECT_TRUE(controls.focus().shown()) << "without pedals the arrow moves the focus";
    closeDoors.object().setActive(false);
    panel.setActive(true);
    controls.apply();
    EXPECT_TRUE(gas.pressed()) << "the key still down is the accelerator now";
    EXPECT_FALSE(controls.focus().shown()) << "no focus frame while driving";
    controls.release(Source::Keyboard, ControlAction::Accelerate, engine::Key::Up);
    controls.apply();
    EXPECT_FALSE(gas.pressed());
    // The press began as a focus move, but the release lets go of the pedal, so it counts as one
    // click there. The doors' button had only been in focus and gets none.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doors, 0);
}

TEST_F(ControlDriverTest, PTogglesPauseAndEscapeLeavesTheOpenDialog) {
    int pause = 0, resume = 0, helpCancel = 0, home = 0;
    button("Pause", -860, 440, pause);
    auto& dialogs = place("Dialogues", 0, 0);
    auto& paused = place("PauseDialog", 0, 0, &dialogs);
    button("Home", 0, -200, home, &paused);
    button("Resume", 0, 0, resume, &paused);
    auto& help = place("Help", 0, 0, &dialogs);
    button("HelpCancel", 0, -250, helpCancel, &help);
    paused.setActive(false);
    help.setActive(false);
    // A tap has no apply() in between, so whatever the action does must come from the press and
    // release alone.
    auto tap = [&](ControlAction action, engine::Key key) {
        controls.press(Source::Keyboard, action, key);
        controls.release(Source::Keyboard, action, key);
    };
    struct Step {
        ControlAction action;
        engine::Key key;
        bool pauseOpen, helpOpen;
        // These are running totals after the step, not changes: in the fourth row pauses stay at 2
        // while resumes go from 1 to 2.
        int pauses, resumes, helpCancels;
    };
    using A = ControlAction;
    using K = engine::Key;
    const Step steps[] = {
        {A::Pause, K::P, false, false, 1, 0, 0},      // Driving: P pauses.
        {A::Pause, K::P, true, false, 1, 1, 0},       // Paused: P resumes.
        {A::Back, K::Escape, false, false, 2, 1, 0},  // Driving: Escape pauses.
        {A::Back, K::Escape, true, false, 2, 2, 0},   // Paused: Escape resumes, not Home.
        {A::Back, K::Escape, false, true, 2, 2, 1},   // Help: Escape closes it.
    };
    for (const Step& step : steps) {
        // The buttons here only count clicks and open or close nothing, so the test sets which
        // dialogs are showing before every tap.
        paused.setActive(step.pauseOpen);
        help.setActive(step.helpOpen);
        tap(step.action, step.key);
        EXPECT_EQ(pause, step.pauses);
        EXPECT_EQ(resume, step.resumes);
        EXPECT_EQ(helpCancel, step.helpCancels);
    }
    // Home was added to the pause dialog before Resume, so a driver that simply took the dialog's
    // first button for Escape would be caught here.
    EXPECT_EQ(home, 0);
}

TEST_F(ControlDriverTest, InAMenuTheArrowsMoveAFocusThatEnterAndThePadsAPress) {
    int play = 0, settings = 0, exit = 0, store = 0;
    // Play sits in the middle, Store straight below it, and Settings and Exit in the upper left
    // and right corners.
    button("Play", 0, 0, play);
    button("Settings", -800, 420, settings);
    button("Exit", 800, 420, exit);
    button("Store", 0, -300, store);
    auto tap = [&](Source source, ControlAction action, engine::Key key) {
        controls.press(source, action, key);
        controls.release(source, action, key);
    };
    EXPECT_FALSE(controls.focus().shown()) << "no frame until the keys are used";
    tap(Source::Keyboard, ControlAction::Brake, engine::Key::Down);  // Down from Play.
    EXPECT_TRUE(controls.focus().shown());
    // The first arrow press did both things at once: it showed the frame and moved it from Play to
    // Store, so this Enter clicks Store.
    tap(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    EXPECT_EQ(store, 1);
    tap(Source::Keyboard, ControlAction::Accelerate, engine::Key::Up);     // Back to Play,
    tap(Source::Keyboard, ControlAction::Accelerate, engine::Key::Up);     // then up the screen,
    // Settings and Exit are equally far from Play, so the step up could land on either. The step
    // right must leave the focus on Exit in both cases.
    tap(Source::Keyboard, ControlAction::SteerRight, engine::Key::Right);  // and right.
    tap(Source::Pad, ControlAction::HandBrake, engine::Key::Space);        // The pad's A.
    EXPECT_EQ(exit, 1);
    tap(Source::Pad, ControlAction::SteerLeft, engine::Key::Left);  // The d-pad.
    tap(Source::Keyboard, ControlAction::Confirm, engine::Key::Enter);
    EXPECT_EQ(settings, 1);
    EXPECT_EQ(play, 0);
    EXPECT_EQ(controls.steeringAxis(), 0) << "menu arrows steer nothing";
}

// The level screen: the d-pad walks a strip of levels past the window's edge, scrolling each to the
// middle, and A picks the one it stands on.
TEST_F(ControlDriverTest, TheDPadWalksALevelStripAndAPicksTheLevel) {
    auto& strip = widget<engine::ScrollStrip>("LevelStrip", 0, 0, 1920, 300);
    auto& content = place("Panel", 0, 0);
    strip.content = &content;
    // Six levels 300 apart put the last at x = 1500, so sliding the content to -1500 is just
    // enough to bring it to the middle.
    strip.minX = -1500;
    // The listeners keep references into this array, which is safe to rely on because its size is
    // fixed and its elements never move.
    std::array<int, 6> picked{};
    for (std::size_t i = 0; i < picked.size(); ++i)
        button("Level " + std::to_string(i + 1), 300.0f * static_cast<float>(i), 0, picked[i], &content);
    controls.focus().setCanvas({1920, 1080});
    auto tap = [&](ControlAction action, engine::Key key) {
        controls.press(Source::Pad, action, key);
        controls.release(Source::Pad, action, key);
    };
    // Four steps lead from level 1 at x = 0 to level 5 at 4 * 300 = 1200; centring that one moves
    // the content to -1200.
    for (int i = 0; i < 4; ++i)
        tap(ControlAction::SteerRight, engine::Key::Right);
    EXPECT_FLOAT_EQ(content.localPosition().x, -1200) << "the fifth level at the middle";
    tap(ControlAction::HandBrake, engine::Key::Space);
    EXPECT_EQ(picked, (std::array<int, 6>{0, 0, 0, 0, 1, 0}));
    // One step back stands on level 4 at x = 900, so the content follows to -900.
    tap(ControlAction::SteerLeft, engine::Key::Left);
    EXPECT_FLOAT_EQ(content.localPosition().x, -900);
}

}  // namespace
