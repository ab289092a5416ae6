/*
 * Checks when expect-visible and expect-hidden regard a widget as seen. The first tests use the
 * sample scene, where a widget can be inactive, covered or outside the window. The AdCover tests
 * add a small scene and let banner and full-screen ads cover it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/case_names.h"
#include "app/level_run_fixture.h"
#include "app/script_ending.h"
#include "app/script_run_fixture.h"

namespace apptest {
namespace {

using ::testing::HasSubstr;

TEST_F(ScriptRun, VisibleIsShownInsideTheWindowAndUncovered) {
    pass("expect-visible Canvas/Play\nexpect-visible Title\nexpect-visible Volume\nexpect-hidden Pause");
    // The locked button over the title takes no finger, so the title shows through it.
    pass("set-field Canvas/Locked:Button interactable true\nexpect-hidden Title\nexpect-visible Locked");
    // Play stays centred in the window but now spans x -1500 to 1500 against the window's -960 to
    // 960, so sticking out is enough to count as hidden.
    pass("set-field Play:Button width 3000\nexpect-hidden Play");
}

class VisibilityEnding : public EndingTable<ScriptRun> {};

TEST_P(VisibilityEnding, SaysWhyTheWidgetCannotBeSeen) {
    expectEnding();
}

// Covering is judged at the widget's centre, and the message names what lies there. The last row
// matters for expect-hidden: an object that does not exist is a failure, so a misspelt name cannot
// pass as hidden.
INSTANTIATE_TEST_SUITE_P(
    Failures, VisibilityEnding,
    ::testing::Values(
        Ending{"expect-visible Pause", kFailed,
               "expected visible, found not shown (inactive, disabled or under no active canvas)"},
        Ending{"set-field Locked:Button interactable true\nexpect-visible Title", kFailed,
               "expected visible, found covered at its centre by 'Canvas/Locked'"},
        Ending{"set-field Play:Button width 3000\nexpect-visible Play", kFailed,
               "expected visible, found outside the window (x -1500..1500, y -145..-55 of x -960..960"},
        Ending{"expect-hidden Play", kFailed, "expected hidden, found visible"},
        Ending{"expect-visible Sound", kFailed, "expected a widget at 'Sound', found an object without one"},
        Ending{"expect-hidden Nowhere", kFailed, "expected one object at 'Nowhere', found none"}),
    CaseNumber());

// What the ad network lays over the game hides what lies under it.
class AdCover : public LevelRun {
  protected:
    // The base set-up runs first, then Hud is added beside what it prepared. Coins sits high up,
    // at y 470, where the top banner will cover it.
    void SetUp() override {
        LevelRun::SetUp();
        std::string error;
        ASSERT_TRUE(host.scenes().addSceneText(
            R"({"objects": [{"name": "Hud", "components": [{"type": "Canvas"}], "children": [
                {"name": "Coins", "transform": {"position": [0, 470, 0]}, "components": [{"type": "Button"}]}]}]})",
            "hud.json", &error))
            << error;
    }
};

// The half second gives the requested banner time to arrive. Accelerator stays visible, which
// shows that a banner hides just its own area, and HideAd uncovers Coins without another frame.
TEST_F(AdCover, ABannerHidesWhatIsUnderItsPlace) {
    pass("expect-visible Hud/Coins\ncall BannerAd LoadAd\nwait 0.5\nexpect-banner top\nexpect-hidden Coins");
    pass("expect-visible Accelerator");
    auto outcome = run("expect-visible Coins");
    EXPECT_EQ(outcome.status, app::kExitFailed);
    EXPECT_THAT(outcome.err, HasSubstr("expected visible, found under an ad"));
    pass("call BannerAd HideAd\nexpect-visible Coins");
}

// Unlike the banner, this ad hides Accelerator too. A frame is run after showing and after closing
// it, before visibility is checked again.
TEST_F(AdCover, AFullScreenAdHidesEverything) {
    pass("call Interstitial LoadAd\nwait 0.5\ncall Interstitial ShowAd\nframes 1\nexpect-hidden Accelerator");
    pass("expect-hidden Coins\nad-close\nframes 1\nexpect-visible Accelerator");
}

}  // namespace
}  // namespace apptest
