/*
 * Drives pulse, blink and fill animations on a canvas image frame by frame and reads the effect
 * back from the object's scale, the image's alpha or its fill amount. The helper builds an idle
 * animation, the test starts it, and stepped frames move its phase from 0 towards 1 over a cycle
 * of one second. Stopping a pulse, or deactivating a blink, must put back the look from before
 * play, so the helper gives both size and alpha values other than 1.
 */
#include <gtest/gtest.h>

#include "platform/engine/animation/simple_animation.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/widget_fixture.h"

namespace widgettest {
namespace {

using engine::SimpleAnimation;
using engine::SimpleAnimationKind;
using engine::Vec3;

class SimpleAnimations : public WidgetFixture {
  protected:
    // Returns an animation that is not yet playing. The amount multiplies the rest size: a pulse
    // on scale 2 peaks at 2 * 1.2 = 2.4.
    SimpleAnimation& animation(SimpleAnimationKind kind, bool loop = true) {
        auto& o = object("Badge", &canvasObject);
        o.setLocalScale({2, 2, 1});
        image = o.addComponent<engine::Image>();
        image->color.a = 0.8f;
        SimpleAnimation* a = nullptr;
        // The fields are set inside the build because enabling waits until it completes. Added
        // outside one, the component would start playing before playOnEnable could be cleared.
        engine.world().build([&] {
            a = o.addComponent<SimpleAnimation>();
            a->kind = kind;
            a->loop = loop;
            a->playOnEnable = false;
            a->amount = 1.2f;
        });
        return *a;
    }
    // Converts to whole frames at 60 per second, rounding to the nearest: 1.05 s gives 63 frames.
    void seconds(double s) { frames(static_cast<int>(s * 60 + 0.5)); }
    Vec3 scale(const SimpleAnimation& a) const { return a.object().localScale(); }

    // Points at the image of the latest animation() call; a second call replaces it.
    engine::Image* image = nullptr;
};

TEST_F(SimpleAnimations, PulseGrowsToItsAmountAtMidCycleAndStopPutsTheSizeBack) {
    auto& pulse = animation(SimpleAnimationKind::Pulse);
    pulse.play();
    seconds(0.5);
    EXPECT_NEAR(scale(pulse).x, 2.4f, 1e-3f);
    EXPECT_NEAR(pulse.phase(), 0.5f, 1e-3f);
    pulse.stop();
    EXPECT_FALSE(pulse.isPlaying());
    EXPECT_EQ(scale(pulse), Vec3(2, 2, 1));
    seconds(0.5);
    EXPECT_EQ(scale(pulse), Vec3(2, 2, 1)) << "a stopped animation stays put";
}

TEST_F(SimpleAnimations, PlayRestartsFromTheStart) {
    auto& pulse = animation(SimpleAnimationKind::Pulse);
    pulse.play();
    seconds(0.4);
    // Restarting in mid-pulse must not take the enlarged size as the new rest size, or the object
    // would grow with each restart.
    pulse.play();
    EXPECT_EQ(pulse.phase(), 0);
    EXPECT_EQ(scale(pulse), Vec3(2, 2, 1)) << "the rest size is kept across a restart";
    seconds(0.25);
    EXPECT_NEAR(pulse.phase(), 0.25f, 1e-3f);
}

TEST_F(SimpleAnimations, OneShotEndsAfterItsDurationAndLoopKeepsGoing) {
    auto& once = animation(SimpleAnimationKind::Pulse, false);
    once.play();
    // Slightly more than one cycle, so the one-shot is past its end rather than exactly on it.
    seconds(1.05);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_EQ(scale(once), Vec3(2, 2, 1));

    auto& looping = animation(SimpleAnimationKind::Pulse, true);
    looping.play();
    seconds(1.25);
    EXPECT_TRUE(looping.isPlaying());
    // 1.25 s is one full cycle plus a quarter, and the phase starts over with the cycle.
    EXPECT_NEAR(looping.phase(), 0.25f, 1e-3f);
}

TEST_F(SimpleAnimations, BlinkShowsTheImageForTheFirstHalfAndHidesItForTheSecond) {
    auto& blink = animation(SimpleAnimationKind::Blink);
    blink.play();
    seconds(0.25);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f);
    // The waits add up: 0.25 s is in the visible half, 0.75 s in the hidden one, 1.25 s is visible
    // again, and 1.75 s is hidden when the object is deactivated.
    seconds(0.5);
    EXPECT_FLOAT_EQ(image->color.a, 0);
    seconds(0.5);
    EXPECT_FLOAT_EQ(image->color.a, 0.8f) << "next cycle";
    seconds(0.5);
    blink.object().setActive(false);
    EXPECT_FALSE(blink.isPlaying());
    EXPECT_FLOAT_EQ(image->color.a, 0.8f) << "deactivation leaves the image visible";
}

TEST_F(SimpleAnimations, AFillRunsTheImageFromEmptyToFullOnceAndStaysFull) {
    auto& fill = animation(SimpleAnimationKind::Fill, false);
    fill.play();
    // Play applies the empty state at once, before a frame has run.
    EXPECT_FLOAT_EQ(image->fillAmount(), 0);
    seconds(0.25);
    EXPECT_NEAR(image->fillAmount(), 0.25f, 1e-3f);
    seconds(1);
    EXPECT_FALSE(fill.isPlaying());
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    fill.play();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0) << "played again, it starts over";
}

TEST_F(SimpleAnimations, ButtonsPlayAndStopItThroughItsOperations) {
    auto& pulse = animation(SimpleAnimationKind::Pulse);
    auto& play = widget<engine::Button>("Play");
    auto& stop = widget<engine::Button>("Stop");
    play.onClick = {{engine::Ref<engine::Component>(&pulse), "Play", {}}};
    stop.onClick = {{engine::Ref<engine::Component>(&pulse), "Stop", {}}};
    play.click();
    EXPECT_TRUE(pulse.isPlaying());
    stop.click();
    EXPECT_FALSE(pulse.isPlaying());
}

TEST_F(SimpleAnimations, ScaledClockHoldsItAtTimeScaleZeroUnlessItRunsUnscaled) {
    auto& pulse = animation(SimpleAnimationKind::Pulse);
    engine.time().setTimeScale(0);
    pulse.play();
    seconds(0.5);
    EXPECT_EQ(pulse.phase(), 0);
    // The switch takes effect while playing. The half second spent at time scale 0 is not made up,
    // so the phase reaches 0.5, not 1.
    pulse.unscaledTime = true;
    seconds(0.5);
    EXPECT_NEAR(pulse.phase(), 0.5f, 1e-3f);
}

TEST_F(SimpleAnimations, PlayOnEnableStartsItAndAZeroDurationIsRefused) {
    auto& o = object("Badge", &canvasObject);
    auto* a = o.addComponent<SimpleAnimation>();
    EXPECT_TRUE(a->isPlaying()) << "plays on enable by default";
    a->stop();
    a->duration = 0;
    a->play();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(logLines.contains("Canvas/Badge: SimpleAnimation needs a duration above 0"));
}

}  // namespace
}  // namespace widgettest
