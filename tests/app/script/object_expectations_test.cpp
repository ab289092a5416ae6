/*
 * Checks the script expectations that look at objects and components: enabled flags, destruction,
 * time scale, animator parameters and active children. The fixture adds a walking figure to the
 * sample scene, since the animator checks need one. Tests change the world directly from C++ and
 * then let a script line confirm what it sees, so a mismatch points to the expectation and not to
 * another command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/case_names.h"
#include "app/script_ending.h"
#include "app/script_run_fixture.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/ui/button.h"

namespace apptest {
namespace {

class ObjectChecks : public ScriptRun {
  protected:
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so animator() is not reached
    // without a Walker.
    void SetUp() override {
        ScriptRun::SetUp();
        std::string error;
        ASSERT_TRUE(host.scenes().addSceneText(
            R"({"objects": [{"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": "WalkingFigure"}}]}]})",
            "walker.json", &error))
            << error;
    }
    engine::Animator& animator() {
        return *host.engine().world().find("Walker")->getComponent<engine::Animator>();
    }
};

TEST_F(ObjectChecks, EnabledIsTheComponentsOwnFlag) {
    // A component is named as path:Type or by its type alone.
    pass("expect-enabled Canvas/Play:Button true\nexpect-enabled Probe true");
    host.engine().world().find("Canvas/Play")->getComponent<engine::Button>()->setEnabled(false);
    pass("expect-enabled Play:Button false");
    pass("expect-enabled Canvas/Dialogues/Pause:Button true");  // An inactive object's component keeps its
                                                                // flag.
}

TEST_F(ObjectChecks, GoneIsDestroyedOnceTheFrameEnds) {
    pass("expect-gone Nowhere");
    auto& play = *host.engine().world().find("Canvas/Play");
    host.engine().world().destroy(play);
    // destroy() only marks the object; it can still be found until a frame has run.
    EXPECT_EQ(run("expect-gone Canvas/Play").status, app::kExitFailed) << "still there until the frame ends";
    pass("frames 1\nexpect-gone Canvas/Play\nexpect-gone Play");
}

TEST_F(ObjectChecks, TimeScaleIsTheGamesGlobalOne) {
    pass("expect-time-scale 1");
    host.engine().time().setTimeScale(0);
    // The second check passes because the comparison allows a small difference: 0.0004 counts as
    // 0.
    pass("expect-time-scale 0\nexpect-time-scale 0.0004");
}

TEST_F(ObjectChecks, AnimParametersReadAsSetAndZeroWhenNeverSet) {
    // A parameter that was never set reads as 0 rather than being an error.
    pass("expect-anim Animator Forward 0\nexpect-anim Walker:Animator OpenClose 0");
    animator().setFloat("Forward", 0.5f);
    pass("expect-anim Walker:Animator Forward 0.5\nexpect-anim Animator Forward 0.5004");
}

TEST_F(ObjectChecks, ActiveChildrenCountsOnlyThoseShown) {
    // Only direct children count. Canvas has four active ones, and the labels below Play and
    // Locked are left out.
    pass("expect-active-children Canvas 4\nexpect-active-children Canvas/Play 1");
    pass("expect-active-children Canvas/Dialogues 0");  // Pause is active itself, under an inactive parent.
    host.engine().world().find("Canvas/Locked")->setActive(false);
    pass("expect-active-children Canvas 3");
}

// Uses ObjectChecks as its base so that the Walker is there for the animator rows.
class ObjectEnding : public EndingTable<ObjectChecks> {};

TEST_P(ObjectEnding, SaysWhatWasExpectedAndFound) {
    expectEnding();
}

// Holds both kinds of ending. A component missing from an existing object is a failed check,
// because the scene could have had it, but naming a type that isn't an Animator in expect-anim
// makes the line unreadable. 'expect-gone Label' shows that a bare name matches at any depth: it
// lists both labels, and it passes only when no match is left.
INSTANTIATE_TEST_SUITE_P(
    Failures, ObjectEnding,
    ::testing::Values(
        Ending{"expect-enabled Play:Button false", kFailed, "expected disabled, found enabled"},
        Ending{"expect-enabled Play:Button on", kUnreadable, "'on' is not true or false"},
        Ending{"expect-enabled Play:Slider true", kFailed, "expected a Slider on 'Canvas/Play', found none"},
        Ending{"expect-gone Canvas/Play", kFailed, "expected no object at 'Canvas/Play', found Canvas/Play"},
        Ending{"expect-gone Label", kFailed, "found Canvas/Play/Label, Canvas/Locked/Label"},
        Ending{"expect-time-scale 0", kFailed, "expected time scale 0, found time scale 1"},
        Ending{"expect-time-scale slow", kUnreadable, "'slow' is not a number"},
        Ending{"expect-anim Animator Forward 1", kFailed, "expected Forward 1, found Forward 0"},
        Ending{"expect-anim Probe Forward 1", kUnreadable, "Probe is not an Animator"},
        Ending{"expect-anim Animator Forward fast", kUnreadable, "'fast' is not a number"},
        Ending{"expect-active-children Canvas 3", kFailed,
               "expected 3 active, found 4: Title, Play, Locked, Volume"},
        Ending{"expect-active-children Canvas -1", kUnreadable, "'-1' is not a number of children"},
        Ending{"expect-active-children Nowhere 0", kFailed, "expected one object at 'Nowhere', found none"}),
    CaseNumber());

}  // namespace
}  // namespace apptest
