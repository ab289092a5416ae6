/*
 * Builds the career level screen's object tree in code, runs one frame, and reads the tree back as
 * a player would see it. State is carried by sprite names such as "pressed4", "green" or "yellow",
 * so every look is a plain string comparison. Stored values go in before openLevelScreen(),
 * because the strip has to reflect them once that call returns. The tests then drive the screen
 * through LevelSelect, the reward callbacks or ControlsHandling, and compare strip, dots, stored
 * "Level", scene and sent events.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontend/level_selection.h"
#include "frontend/plugins_initialization.h"
#include "frontend/selection_screens_fixture.h"
#include "progress/scene_contract.h"

namespace bustest {
namespace {

using bus::LevelSelection;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The strip as content builds it: one button per career level, each with its label, a row of three grey
// stars, a video badge and a lock, the last three hidden; and a black dot per level.
class LevelScreen : public SelectionScreen {
  protected:
    // Valid indices are 0 to 9. The ElementsAre lists below spell out ten entries and the cases
    // for stored levels expect 9 as the last button, so a change here has to be carried into them.
    static constexpr int kButtons = 10;
    static constexpr int kStars = 3;

    // The component's fields are all filled inside the build call, and the frame runs only
    // afterwards, so the screen never runs a frame half wired. Each call points screen and strip
    // at the newly built objects.
    LevelSelection& openLevelScreen() {
        openScreen(bus::scenes::kLevelSelection);
        world().build([&] {
            strip = &object("Strip");
            auto& buttons = object("Levels", strip);
            auto& dots = object("Dots");
            for (int i = 0; i < kButtons; ++i)
                buildButton(buttons, dots, i);
            screen = object("LevelScreen").addComponent<LevelSelection>();
            screen->levels = &buttons;
            screen->dotes = &dots;
            screen->panel = strip;
            for (int i = 0; i < kButtons; ++i) {
                // Sprite i belongs to button i. The index in the name lets seenOnStrip() tell a
                // button's own pressed sprite from a neighbour's.
                screen->pressed_level.push_back({"pressed" + std::to_string(i)});
                screen->unpressed_level.push_back({"unpressed" + std::to_string(i)});
            }
            screen->green_dote = {"green"};
            screen->black_dote = {"black"};
            screen->yellow_star = {"yellow"};
            screen->audio_source = sources();
            screen->button_press_clip = {"click"};
        });
        frame();
        return *screen;
    }

    engine::SceneObject* levelButton(int i) { return world().find("Strip/Levels")->child(std::size_t(i)); }
    bool shows(int i, int child) { return levelButton(i)->child(std::size_t(child))->activeSelf(); }
    std::string dot(int i) { return look(world().find("Dots")->child(std::size_t(i))); }
    // Counts by sprite alone: stars in a hidden row count too, so visibility of the row needs its
    // own check through shows().
    int yellowStars(int i) {
        int count = 0;
        const engine::SceneObject* row = levelButton(i)->child(LevelSelection::kStarRow);
        for (int s = 0; s < kStars; ++s)
            count += look(row->child(std::size_t(s))) == "yellow" ? 1 : 0;
        return count;
    }
    // What a player sees on each button: V video badge, L lock, S selected, O open, and the stars won.
    std::vector<std::string> seenOnStrip() {
        // Later checks override earlier ones: a lock hides a badge, and a badge hides the selected
        // or open state. Button 4 with sprite "pressed4", no badge, no lock and no yellow star
        // gives "S0"; a button with both badge and lock gives "L". Stars are added only to O and
        // S.
        std::vector<std::string> seen;
        for (int i = 0; i < kButtons; ++i) {
            std::string state = look(levelButton(i)) == "pressed" + std::to_string(i) ? "S" : "O";
            if (shows(i, LevelSelection::kVideoBadge)) state = "V";
            if (shows(i, LevelSelection::kLock)) state = "L";
            if (state == "O" || state == "S") state += std::to_string(yellowStars(i));
            seen.push_back(state);
        }
        return seen;
    }
    // The frame is needed because a scene asked for by a button becomes the active one only when
    // the frame has run.
    int sceneAfter(const char* name) {
        screen->ControlsHandling(name);
        frame();
        return activeScene();
    }

    LevelSelection* screen = nullptr;
    engine::SceneObject* strip = nullptr;

  private:
    // Children are looked up by position, so the order Label, Stars, Video, Lock has to agree with
    // kStarRow, kVideoBadge and kLock. Inserting a child in between would shift them.
    void buildButton(engine::SceneObject& buttons, engine::SceneObject& dots, int i) {
        auto& b = button("Level" + std::to_string(i), &buttons);
        object("Label", &b);
        auto& row = object("Stars", &b);
        row.setActive(false);
        for (int s = 0; s < kStars; ++s)
            object("Star" + std::to_string(s), &row).addComponent<engine::Image>()->sprite = {"grey"};
        object("Video", &b).setActive(false);
        object("Lock", &b).setActive(false);
        object("Dot" + std::to_string(i), &dots).addComponent<engine::Image>()->sprite = {"black"};
    }
};

TEST_F(LevelScreen, AFreshInstallationOpensOnLevelZero) {
    openLevelScreen();
    EXPECT_THAT(seenOnStrip(), ElementsAre("S0", "V", "L", "L", "L", "L", "L", "L", "L", "L"));
    EXPECT_EQ(dot(0), "green");
    EXPECT_EQ(dot(1), "black");
    EXPECT_EQ(strip->localPosition(), engine::Vec3(930, -20, 0));
}

TEST_F(LevelScreen, TheFurthestLevelStartsSelectedWithTheMedalsOfTheLevelsBefore) {
    prefs().setInt("Level", 4);
    for (int level = 0; level < 4; ++level)
        prefs().setInt("Medal " + std::to_string(level), 3 - level % 3);
    prefs().setInt("Medal 10", 3);  // another key than "Medal 1"
    openLevelScreen();
    EXPECT_THAT(seenOnStrip(), ElementsAre("O3", "O2", "O1", "O3", "S0", "V", "L", "L", "L", "L"));
    EXPECT_EQ(dot(4), "green");
    // Level 0 puts the strip at x = 930 and level 4 at -170: 1100 units over four levels, or 275
    // per button.
    EXPECT_EQ(strip->localPosition(), engine::Vec3(-170, -20, 0));
    for (int i = 0; i < kButtons; ++i)
        EXPECT_TRUE(shows(i, LevelSelection::kStarRow)) << "the star row of button " << i << " is shown";
}

// An edited or older store may hold a level the strip does not have; the nearest button is selected.
struct StoredLevelCase {
    int stored;
    int selected;
    // GoogleTest prints the parameter through this operator, so a failing case names both numbers.
    friend std::ostream& operator<<(std::ostream& out, const StoredLevelCase& c) {
        return out << "stored " << c.stored << " selects " << c.selected;
    }
};

class StoredLevelOutsideTheStrip : public LevelScreen,
                                   public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelOutsideTheStrip, SelectsTheNearestButton) {
    prefs().setInt("Level", GetParam().stored);
    openLevelScreen();
    EXPECT_EQ(dot(GetParam().selected), "green");
    EXPECT_EQ(look(levelButton(GetParam().selected)), "pressed" + std::to_string(GetParam().selected));
}

// One value below the range, the first one past index 9, and the largest 32-bit int, which would
// overflow if anything were added to it before it is brought into range.
INSTANTIATE_TEST_SUITE_P(LevelScreen, StoredLevelOutsideTheStrip,
                         ::testing::Values(StoredLevelCase{-3, 0}, StoredLevelCase{10, 9},
                                           StoredLevelCase{2147483647, 9}));

TEST_F(LevelScreen, OpeningAsksForAnInterstitialAndRestoresTheVolumes) {
    startAds();
    prefs().setFloat("Music", 0.1f);
    prefs().setFloat("Sound", 0.6f);
    // Marked before the screen opens, so that the count covers the interstitial which the opening
    // itself asks for.
    network().markShownLog();
    openLevelScreen();
    runFor(0.5);
    EXPECT_EQ(shownCount(engine::ads::AdKind::Interstitial), 1);
    EXPECT_FLOAT_EQ(music->volume(), 0.1f);
    EXPECT_FLOAT_EQ(effects->volume(), 0.6f);
}

TEST_F(LevelScreen, TheUnlockVideoOpensTheNextLevelAndArmsTheOneAfter) {
    startAds();
    prefs().setInt("Level", 4);
    LevelSelection& levels = openLevelScreen();
    runFor(0.5);
    network().closeEarly();  // the opening interstitial
    runFor(0.5);
    levels.LevelSelect(5);
    // The old selection is dropped as soon as the video is asked for; the stored level moves from
    // 4 to 5 only after it has been watched.
    EXPECT_EQ(dot(4), "black");
    watchAd();
    EXPECT_EQ(prefs().getInt("Level"), 5);
    EXPECT_THAT(seenOnStrip(), ElementsAre("O0", "O0", "O0", "O0", "O0", "S0", "V", "L", "L", "L"));
    EXPECT_FALSE(shows(6, LevelSelection::kLock));
    EXPECT_EQ(dot(5), "green");
}

// The reward callback is called directly, without ads. The second report has to be ignored,
// leaving "Level" at 1 instead of 2, until another LevelSelect resets isRewarded.
TEST_F(LevelScreen, ARewardReportedTwiceUnlocksOneLevel) {
    LevelSelection& levels = openLevelScreen();
    levels.LevelSelect(1);
    levels.onRewardedVideoCompleted();
    levels.onRewardedVideoCompleted();
    EXPECT_EQ(prefs().getInt("Level"), 1);
    EXPECT_THAT(seenOnStrip(), ElementsAre("O0", "S0", "V", "L", "L", "L", "L", "L", "L", "L"));

    levels.LevelSelect(2);  // a new request clears the guard
    EXPECT_FALSE(bus::PluginsInitialization::isRewarded);
    levels.onRewardedVideoCompleted();
    EXPECT_EQ(prefs().getInt("Level"), 2);
}

TEST_F(LevelScreen, TheLastButtonIsUnlockedWithoutArmingAnotherAndNothingComesAfterIt) {
    prefs().setInt("Level", 8);
    LevelSelection& levels = openLevelScreen();
    levels.LevelSelect(9);
    levels.onRewardedVideoCompleted();
    EXPECT_EQ(prefs().getInt("Level"), 9);
    EXPECT_THAT(seenOnStrip(), ElementsAre("O0", "O0", "O0", "O0", "O0", "O0", "O0", "O0", "O0", "S0"));

    // Level 9 is already the last index, so completing one more video must leave the store alone
    // and only write a log line.
    levels.VideoComplete();
    EXPECT_EQ(prefs().getInt("Level"), 9) << "no level past the strip is stored";
    EXPECT_TRUE(logLines.contains("no level after 9"));
}

TEST_F(LevelScreen, SelectPlaysTheChosenLevelAndNeedsOne) {
    startAnalytics();
    prefs().setInt("Level", 4);
    LevelSelection& levels = openLevelScreen();
    // With level 4 stored, only 5 carries the video badge, so 7 is locked. Pressing it deselects 4
    // and selects nothing in its place.
    levels.LevelSelect(7);  // locked
    EXPECT_EQ(dot(4), "black");
    EXPECT_EQ(sceneAfter("Select"), bus::scenes::kLevelSelection) << "no level selected";
    EXPECT_THAT(sentEvents(), IsEmpty());

    levels.LevelSelect(2);
    // Set to the other mode first, to show that Select puts it back to 0. The event counts levels
    // from one, so index 2 is sent as "CareerLevel3start".
    storage->current_mode = 1;
    EXPECT_EQ(sceneAfter("Select"), bus::scenes::kControlSelection);
    EXPECT_EQ(storage->current_level, 2);
    EXPECT_EQ(storage->current_mode, 0);
    EXPECT_THAT(sentEvents(), ElementsAre("CareerLevel3start"));
}

TEST_F(LevelScreen, BackAndOkLeaveTheRunsChoicesAlone) {
    for (const auto& [name, scene] :
         {std::pair("Back", bus::scenes::kModeSelection), std::pair("Ok", bus::scenes::kControlSelection)}) {
        SCOPED_TRACE(name);
        // Opened again on each pass, since the button of the pass before has left the scene.
        openLevelScreen();
        // An arbitrary level that must come back unchanged, unlike with Select, which stores the
        // chosen one.
        storage->current_level = 6;
        const std::size_t mark = playCount();
        EXPECT_EQ(sceneAfter(name), scene);
        EXPECT_EQ(storage->current_level, 6);
        EXPECT_THAT(clipsPlayedSince(mark), ElementsAre("click"));
    }
}

}  // namespace
}  // namespace bustest
