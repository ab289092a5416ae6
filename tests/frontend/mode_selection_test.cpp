/*
 * Tests the choice between career and free drive, the latter locked behind a rewarded video.
 * ModeScreen builds two buttons and a badge, and the tests press buttons by name through
 * ControlsHandling. The outcome is read from storage->current_mode, where 0 is career, 1 is free
 * drive and -1 is free drive picked but still locked, and from the scene that Next leads to.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "frontend/mode_selection.h"
#include "frontend/plugins_initialization.h"
#include "frontend/selection_screens_fixture.h"
#include "progress/scene_contract.h"

namespace bustest {
namespace {

using bus::ModeSelection;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ModeScreen : public SelectionScreen {
  protected:
    ModeSelection& openModeScreen() {
        buildModeScreen();
        frame();
        return *screen;
    }
    // Stops short of running a frame, so that a test can change the storage before the screen
    // first runs; openModeScreen() adds that frame.
    void buildModeScreen() {
        openScreen(bus::scenes::kModeSelection);
        world().build([&] {
            career = &button("Career");
            free = &button("Free");
            badge = &object("VideoBadge", free);
            screen = object("Mode").addComponent<ModeSelection>();
            screen->btns = {career, free};
            // Two sprites per button, plain and then chosen, in the order of btns: entries 0 and 1
            // for career, 2 and 3 for free drive.
            screen->btn_sprites = sprites({"career", "career_on", "free", "free_on"});
            screen->audio_source = sources();
            screen->button_clip = {"click"};
        });
    }
    std::vector<std::string> looks() const { return {look(career), look(free)}; }
    int sceneAfter(const char* name) {
        screen->ControlsHandling(name);
        frame();
        return activeScene();
    }

    ModeSelection* screen = nullptr;
    engine::SceneObject* career = nullptr;
    engine::SceneObject* free = nullptr;
    engine::SceneObject* badge = nullptr;
};

TEST_F(ModeScreen, OpensOnCareerWithTheStoredVolumes) {
    prefs().setFloat("Music", 0.3f);
    prefs().setFloat("Sound", 0.7f);
    buildModeScreen();
    // Starts from the other mode, so the 0 below can only come from the screen's own first frame.
    storage->current_mode = 1;
    frame();
    EXPECT_EQ(storage->current_mode, 0);
    EXPECT_THAT(looks(), ElementsAre("career_on", "free"));
    EXPECT_FLOAT_EQ(music->volume(), 0.3f);
    EXPECT_FLOAT_EQ(effects->volume(), 0.7f);
}

TEST_F(ModeScreen, LockedFreeDriveWithoutTheVideoKeepsTheScreenUntilCareer) {
    startAnalytics();
    ModeSelection& mode = openModeScreen();
    mode.ControlsHandling("Free");
    EXPECT_EQ(storage->current_mode, -1);
    EXPECT_THAT(looks(), ElementsAre("career", "free_on"));
    EXPECT_EQ(sceneAfter("Next"), bus::scenes::kModeSelection) << "no video, no way forward";
    EXPECT_THAT(sentEvents(), IsEmpty());

    // The event name is built from the mode before the press, here -1, and only then does the mode
    // become 0.
    mode.ControlsHandling("Career");
    EXPECT_THAT(sentEvents(), ElementsAre("CareerMode-1Career")) << "the mode as it was before the button";
    EXPECT_EQ(storage->current_mode, 0);
    EXPECT_EQ(sceneAfter("Next"), bus::scenes::kLevelSelection);
}

TEST_F(ModeScreen, CareerFromTheFreshScreenNamesModeZero) {
    startAnalytics();
    openModeScreen().ControlsHandling("Career");
    EXPECT_THAT(sentEvents(), ElementsAre("CareerMode0Career"));
    EXPECT_EQ(sceneAfter("Back"), bus::scenes::kVehicleStore);
}

TEST_F(ModeScreen, TheVideoUnlocksFreeDriveForThisVisit) {
    startAnalytics();
    startAds();
    ModeSelection& mode = openModeScreen();
    // Stands for a reward left over from an earlier video. The new request must clear it before
    // the video is watched.
    bus::PluginsInitialization::isRewarded = true;
    mode.ControlsHandling("Free");
    EXPECT_FALSE(bus::PluginsInitialization::isRewarded) << "cleared right after the request";
    watchAd();
    EXPECT_EQ(storage->current_mode, 1);
    EXPECT_EQ(storage->current_level, -1);
    EXPECT_FALSE(badge->activeSelf());
    EXPECT_THAT(looks(), ElementsAre("career", "free_on")) << "free drive shows as the mode Next leads to";

    // Once unlocked, a second press sends the event instead of asking for another video, and the
    // mode stays 1.
    mode.ControlsHandling("Free");
    EXPECT_THAT(sentEvents(), ElementsAre("FreeMode1free"));
    EXPECT_EQ(storage->current_mode, 1);
    EXPECT_EQ(sceneAfter("Next"), bus::scenes::kControlSelection) << "free drive skips the level screen";
}

// The click does not depend on the name, so even "Unknown" plays it exactly once.
TEST_F(ModeScreen, EveryButtonClicksEvenOneThatMatchesNothing) {
    ModeSelection& mode = openModeScreen();
    for (const char* name : {"Career", "Free", "Unknown"}) {
        const std::size_t mark = playCount();
        mode.ControlsHandling(name);
        EXPECT_THAT(clipsPlayedSince(mark), ElementsAre("click")) << name;
    }
}

}  // namespace
}  // namespace bustest
