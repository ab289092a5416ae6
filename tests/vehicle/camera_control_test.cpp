/*
 * Moves the level's camera through its view changes and its glide to the stop viewpoint, then
 * compares the view index, the follow mode, the fixed target and the camera's position. The follow
 * component normally holds the camera. StopViewAnim switches it off and lets repeated UpdateView
 * calls move the camera, and the end of the glide switches it on again. A test calls begin()
 * first, because the helpers need an open level, and a test that loops over cases unloads the
 * scene before the next begin().
 */
#include <gtest/gtest.h>

#include <string>

#include "vehicle/vehicle_fixture.h"

namespace bustest {
namespace {

using vehicle_physics::CameraMode;

// The camera on the level's bus, whose "CameraView" holds two viewpoints: "Driver" (the one fixed
// view) and "Door" (the stop viewpoint). The bus is frozen so that the viewpoints hold still.
class CameraViews : public VehicleFixture {
  protected:
    // StopInput comes after a first frame, so that the components have been set up when it is
    // called. The second frame runs with the bus already frozen.
    void begin(int bus = 0) {
        openBusLevel(0, 0, bus);
        frame();
        vehicleControl->StopInput(true);
        frame();
    }
    engine::SceneObject& camera() { return cameraControl->object(); }
    // Looks only under bus 0, so it does not serve a test that began with another bus. The result
    // is dereferenced unchecked, so the viewpoint must exist.
    engine::SceneObject& view(const char* name) {
        return *front(0).findChild(std::string("CameraView/") + name);
    }
    bool caption() const { return cameraControl->free_cam_text->activeSelf(); }
    // The pending UpdateView call marks a glide. A disabled follow component would not do as the
    // sign, since a test can switch it off without any glide.
    bool gliding() const { return cameraControl->isCallPending("UpdateView"); }

    // Frames of `dt` until the glide hands the camera back; the game time it took.
    double glideToTheEnd(double dt = kFrame) {
        const double from = engine->time().time();
        // The cap ends the loop if a glide never finishes, so that a broken glide fails on its
        // time instead of hanging the run.
        for (int i = 0; i < 100000 && gliding(); ++i)
            frame(dt);
        return engine->time().time() - from;
    }
    void cycleTo(int index) {
        // Goes through ChangeView so that mode and caption change with the index. There is no cap,
        // so the index must be one the cycle reaches, here 0 to 2.
        while (cameraControl->index != index)
            cameraControl->ChangeView();
    }
};

TEST_F(CameraViews, SetCameraFollowsTheBusInUseAtItsOwnDistance) {
    // Bus 1 is used because a camera that took bus 0 regardless would pass with the default.
    begin(/*bus=*/1);
    EXPECT_EQ(follow->target.get(), &front(1));
    EXPECT_EQ(follow->mode, CameraMode::SmoothFollow);
    EXPECT_EQ(follow->height, 6);
    EXPECT_EQ(follow->distance, 20);
    EXPECT_TRUE(logLines.contains("1 is number"));
    EXPECT_EQ(cameraControl->player_view_angle.get(), front(1).findChild("CameraView"));
    EXPECT_EQ(cameraControl->anim_target.get(), front(1).findChild("CameraView/Door"));
    EXPECT_EQ(cameraControl->index, 0);
}

TEST_F(CameraViews, TheCycleRunsFollowOrbitThenEachFixedViewpoint) {
    begin();
    struct Step {
        int index;
        CameraMode mode;
        bool caption;
    };
    // The steps share one scene, so each starts where the last one ended: from 0 the index goes 1,
    // 2, 0, 1. The fourth step shows that the caption comes back after a full round.
    for (const Step s : {Step{1, CameraMode::MouseOrbit, true}, Step{2, CameraMode::Fixed, false},
                         Step{0, CameraMode::SmoothFollow, false}, Step{1, CameraMode::MouseOrbit, true}}) {
        SCOPED_TRACE(s.index);
        cameraControl->ChangeView();
        EXPECT_EQ(cameraControl->index, s.index);
        EXPECT_EQ(follow->mode, s.mode);
        EXPECT_EQ(caption(), s.caption);
        if (s.mode == CameraMode::Fixed) {
            EXPECT_EQ(follow->fixedPositionTarget.get(), &view("Driver"));
        }
    }
}

// The gap after n runs is 10 * 0.99^n: about 0.00501 after 756 runs, still too far, and about
// 0.00496 after 757. Runs are tied to game time, so a long frame has to make up several of them.
TEST_F(CameraViews, TheGlideEndsAtTheStopViewpointAtTheSamePaceAtAnyFrameRate) {
    // Each run closes 1 % of the gap: from 10 units, 757 runs of 0.01 s to come within 0.005.
    for (double dt : {1.0 / 60, 1.0 / 20, 1.0 / 144}) {
        SCOPED_TRACE(dt);
        begin();
        camera().setPose(view("Door").position() + Vec3{0, 0, -10}, Quat::euler(0, 90, 0));
        cameraControl->StopViewAnim();
        EXPECT_FALSE(follow->enabled());
        EXPECT_TRUE(cameraControl->stop_anim);
        frame(dt);
        EXPECT_LT(Vec3::distance(camera().position(), view("Door").position()), 10);
        // glideToTheEnd starts its clock after the frame already run above, so that frame's time
        // is added back.
        const double took = dt + glideToTheEnd(dt);
        // A glide can only be seen to end on a whole frame. At 20 frames a second 7.57 s becomes
        // 7.6 s, and the tolerance is one such frame.
        EXPECT_NEAR(took, 7.57, 0.05);
        EXPECT_TRUE(follow->enabled());
        EXPECT_EQ(follow->fixedPositionTarget.get(), &view("Door"));
        EXPECT_EQ(follow->mode, CameraMode::SmoothFollow) << "the mode is the player's";
        world().unloadScene();
    }
}

TEST_F(CameraViews, AGlideThatStartsAtTheViewpointEndsOnItsFirstRun) {
    begin();
    const Vec3 door = view("Door").position();
    // 0.004 is already within the 0.005 at which a glide ends, yet one step is still taken before
    // it ends.
    camera().setPosition(door + Vec3{0.004f, 0, 0});
    cameraControl->StopViewAnim();
    follow->setMode(CameraMode::None);  // So that the camera stays where the glide leaves it.
    frame();
    EXPECT_FALSE(gliding());
    EXPECT_TRUE(follow->enabled());
    // One step leaves 0.00396. No step would leave 0.004 and two steps about 0.00392, and both lie
    // outside the tolerance.
    EXPECT_NEAR(camera().position().x - door.x, 0.004f * 0.99f, 1e-5f) << "exactly one step";
}

TEST_F(CameraViews, TheGlideHaltsWhileTheGameIsPaused) {
    begin();
    camera().setPosition(view("Door").position() + Vec3{0, 0, -10});
    cameraControl->StopViewAnim();
    // One frame at normal speed gets the glide under way, so the pause interrupts a moving camera.
    frame();
    engine->time().setTimeScale(0);
    const Vec3 at = camera().position();
    frames(120);
    EXPECT_EQ(camera().position(), at);
    engine->time().setTimeScale(1);
    frame();
    EXPECT_NE(camera().position(), at);
}

TEST_F(CameraViews, TheFirstChangeAfterAGlideReappliesTheViewChosenBeforeIt) {
    struct Case {
        int chosen;
        CameraMode mode;
    };
    for (const Case c :
         {Case{0, CameraMode::SmoothFollow}, Case{1, CameraMode::MouseOrbit}, Case{2, CameraMode::Fixed}}) {
        SCOPED_TRACE(c.chosen);
        begin();
        cycleTo(c.chosen);
        // A gap of 1 instead of 10 shortens the glide to about 528 runs, or 5.28 s.
        camera().setPosition(view("Door").position() + Vec3{0, 0, -1});
        cameraControl->StopViewAnim();
        glideToTheEnd();
        // In the orbit case cycleTo has already shown the caption. Hiding it here means that only
        // the ChangeView below can bring it back.
        cameraControl->free_cam_text->setActive(false);
        cameraControl->ChangeView();
        EXPECT_EQ(cameraControl->index, c.chosen);
        EXPECT_EQ(follow->mode, c.mode);
        // StopViewAnim sets this flag and the first change clears it, which is why the second
        // change advances the index.
        EXPECT_FALSE(cameraControl->stop_anim);
        if (c.chosen == 1) {
            EXPECT_TRUE(caption());
        }
        if (c.chosen == 2) {
            EXPECT_EQ(follow->fixedPositionTarget.get(), &view("Driver"));
        }
        cameraControl->ChangeView();
        EXPECT_EQ(cameraControl->index, (c.chosen + 1) % 3) << "then the cycle goes on";
        world().unloadScene();
    }
}

TEST_F(CameraViews, TwoChangesDuringAGlideReapplyThenAdvanceWithTheCameraStillGliding) {
    begin();
    camera().setPosition(view("Door").position() + Vec3{0, 0, -10});
    cameraControl->StopViewAnim();
    // Ten frames are a small part of the 7.57 s that this gap takes, so both changes fall well
    // inside the glide.
    frames(10);
    cameraControl->ChangeView();
    EXPECT_EQ(cameraControl->index, 0);
    cameraControl->ChangeView();
    EXPECT_EQ(cameraControl->index, 1);
    // The mode is set on the follow component while that is still disabled, so it waits there
    // until the glide ends.
    EXPECT_EQ(follow->mode, CameraMode::MouseOrbit);
    frames(10);
    EXPECT_FALSE(follow->enabled()) << "the glide keeps the camera";
    EXPECT_TRUE(gliding());
    glideToTheEnd();
    EXPECT_TRUE(follow->enabled());
}

TEST_F(CameraViews, StopViewPutsTheCameraAtTheStopViewpointWithoutAGlide) {
    begin();
    // Switched off by hand, so that the check below proves StopView switches it on.
    follow->setEnabled(false);
    cameraControl->StopView();
    EXPECT_TRUE(follow->enabled());
    EXPECT_EQ(follow->fixedPositionTarget.get(), &view("Door"));
    EXPECT_FALSE(gliding());
}

}  // namespace
}  // namespace bustest
