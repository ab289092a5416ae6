/*
 * Checks what each button of the control selection screen does: the driving mode it stores, the
 * event it sends and the scene it opens. A helper opens the screen at a chosen career level with a
 * lock object attached, and the tests then press buttons by name. A frame has to run after a press
 * before the active scene is checked, because the change of scene is not immediate.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <tuple>

#include "frontend/control_selection.h"
#include "frontend/selection_screens_fixture.h"
#include "progress/scene_contract.h"

namespace bustest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ControlScreen : public SelectionScreen {
  protected:
    // May be called repeatedly in one test; each call opens the scene again and points `screen`
    // and `lock` at the new objects, so pointers from an earlier call must not be kept. The level
    // is set before the screen is built, and the lock is attached before its first frame.
    bus::ControlSelection& openControlScreen(int careerLevel) {
        openScreen(bus::scenes::kControlSelection);
        storage->current_level = careerLevel;
        world().build([&] {
            lock = &object("DualLock");
            screen = object("Controls").addComponent<bus::ControlSelection>();
            screen->btn = lock;
        });
        frame();
        return *screen;
    }

    bus::ControlSelection* screen = nullptr;
    engine::SceneObject* lock = nullptr;
};

// Free drive arrives with level -1; the dual scheme opens from career level index 2.
TEST_F(ControlScreen, TheDualSchemeIsLockedBelowLevelTwo) {
    startAnalytics();
    // Levels 1 and 2 are the two sides of the limit; -1 and 9 lie well away from it.
    for (const int level : {-1, 0, 1, 2, 9}) {
        SCOPED_TRACE(level);
        const bool open = level >= 2;
        logLines.clear();
        // Events and sounds add up over the whole loop, so each round compares with the count at
        // its start.
        const std::size_t events = sentEvents().size();
        // Removes what an earlier round stored: after level 2 has saved a mode, level 9 would
        // otherwise find the key there without writing it.
        prefs().deleteKey("DrivingMode");
        bus::ControlSelection& controls = openControlScreen(level);
        EXPECT_EQ(lock->activeSelf(), !open);
        EXPECT_EQ(logLines.contains("!!!!!!!!!!!!!!!!!!!!!!!!!!!"), open);

        const std::size_t sounds = playCount();
        controls.ControlsHandling("Dual");
        frame();
        EXPECT_EQ(activeScene(), open ? bus::scenes::kLevel : bus::scenes::kControlSelection);
        EXPECT_EQ(prefs().hasKey("DrivingMode"), open);
        // A missing key reads as 0, the same as the single scheme, which is why the key's presence
        // is checked as well.
        EXPECT_EQ(prefs().getInt("DrivingMode"), open ? 1 : 0);
        EXPECT_EQ(sentEvents().size(), events + (open ? 1 : 0));
        if (open) {
            EXPECT_EQ(sentEvents().back(), "dualCntrl");
        }
        EXPECT_EQ(playCount(), sounds) << "this screen plays no sound";
    }
}

TEST_F(ControlScreen, SingleIsAlwaysOpen) {
    startAnalytics();
    // Starts from the dual scheme's value, so the 0 read later can only come from the button
    // overwriting it.
    prefs().setInt("DrivingMode", 1);
    bus::ControlSelection& controls = openControlScreen(-1);
    controls.ControlsHandling("Single");
    frame();
    EXPECT_EQ(activeScene(), bus::scenes::kLevel);
    EXPECT_EQ(prefs().getInt("DrivingMode"), 0);
    EXPECT_TRUE(prefs().hasKey("DrivingMode"));
    EXPECT_EQ(storage->driving_control, bus::DrivingControl::SingleControl);
    EXPECT_THAT(sentEvents(), ElementsAre("singleCntrl"));
}

// Career came through the level screen; free drive skipped it.
TEST_F(ControlScreen, BackReturnsToTheScreenThePlayerCameFrom) {
    for (auto [mode, level, cameFrom] :
         {std::tuple{0, 3, bus::scenes::kLevelSelection}, std::tuple{1, -1, bus::scenes::kModeSelection}}) {
        SCOPED_TRACE(mode);
        bus::ControlSelection& controls = openControlScreen(level);
        // Set after the screen's first frame, so the mode is in place only by the time Back is
        // pressed.
        storage->current_mode = mode;
        controls.ControlsHandling("Back");
        frame();
        EXPECT_EQ(activeScene(), cameFrom);
        EXPECT_FALSE(prefs().hasKey("DrivingMode"));
    }
}

// Names are matched with their case: at level 5 "Dual" would be open, yet "dual" neither stores a
// mode nor leaves the screen.
TEST_F(ControlScreen, AnUnknownButtonDoesNothing) {
    bus::ControlSelection& controls = openControlScreen(5);
    controls.ControlsHandling("dual");
    frame();
    EXPECT_EQ(activeScene(), bus::scenes::kControlSelection);
    EXPECT_FALSE(prefs().hasKey("DrivingMode"));
}

}  // namespace
}  // namespace bustest
