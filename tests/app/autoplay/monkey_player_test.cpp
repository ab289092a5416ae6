/*
 * Runs a seeded random player against a small canvas and checks which buttons it presses and that
 * its moves can be repeated. The fixture's buttons count their own clicks, and those counts are
 * compared with the player's tally. The player is driven by step with a time the test supplies,
 * and it reaches the screen through the host it was given.
 */
#include "app/autoplay/monkey_player.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/host/headless_host.h"
#include "platform/ads_sdk/simulated_ad_network_system.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"

namespace {

// A screen of buttons that count their clicks, one of them under a shield a finger cannot get past.
class MonkeyScreen : public ::testing::Test {
  protected:
    MonkeyScreen() { canvas.addComponent<engine::Canvas>(); }

    // The call is data the player can inspect to judge a button; the listener counts clicks apart
    // from it, so a forbidden press would show in clicks.
    engine::Button& button(const std::string& name, float x, engine::EventCall call = {}) {
        engine::SceneObject& o = world().createObject(name, &canvas);
        o.setLocalPosition({x, 0, 0});
        auto* b = o.addComponent<engine::Button>();
        if (!call.method.empty()) b->onClick.push_back(call);
        b->addListener([this, name] { ++clicks[name]; });
        return *b;
    }

    // Runs the monkey for `seconds` of host time in steps of a tenth.
    void play(app::MonkeyPlayer& monkey, double seconds) {
        // Each run starts its clock at 0 again, so two players on the same host get the same
        // series of times.
        for (double now = 0; now < seconds; now += 0.1)
            monkey.step(now);
    }

    engine::World& world() { return host.engine().world(); }

    // Must stay above canvas, whose initializer reaches the world through this host; members are
    // built in declaration order.
    app::HeadlessHost host{{}};
    engine::SceneObject& canvas = world().createObject("Canvas");
    std::map<std::string, int> clicks;
};

TEST_F(MonkeyScreen, TapsWhatAFingerReachesAndNothingThatEndsTheRun) {
    button("Open", -600);
    button("Covered", 0);
    engine::SceneObject& veil = world().createObject("Veil", &canvas);
    auto* shield = veil.addComponent<engine::Image>();
    // Makes the image take the finger. It is given no position of its own, as Covered sits at x 0,
    // while Open is 600 to the left.
    shield->raycastTarget = true;
    shield->width = shield->height = 300;
    button("Quit", 600, {{}, "Quit", {}});
    button("Free", 300, {{}, "ControlsHandling", std::string("Free")});
    app::MonkeyPlayer monkey(host, 3);

    play(monkey, 600);

    EXPECT_GT(clicks["Open"], 0);
    EXPECT_EQ(clicks["Covered"], 0) << "the shield takes the finger";
    EXPECT_EQ(clicks["Quit"], 0);
    EXPECT_EQ(clicks["Free"], 0);
    // Open is the one button that can be pressed, so its clicks must account for the whole tally.
    EXPECT_EQ(monkey.tally().presses, clicks["Open"]);
    EXPECT_GT(monkey.tally().adAnswers, 0);
    EXPECT_GT(monkey.tally().pauses, 0);
    EXPECT_FALSE(host.engine().applicationPaused()) << "every trip to the background comes back";
}

TEST_F(MonkeyScreen, TheSameSeedMakesTheSameMoves) {
    button("Open", 0);
    app::MonkeyPlayer first(host, 11);
    play(first, 300);
    // Copied because clicks keeps counting through the second run; equal runs therefore end at
    // twice this number.
    const int firstClicks = clicks["Open"];
    app::MonkeyPlayer second(host, 11);
    play(second, 300);
    EXPECT_EQ(clicks["Open"], 2 * firstClicks);
    EXPECT_EQ(first.tally().pauses, second.tally().pauses);
    EXPECT_EQ(first.tally().adAnswers, second.tally().adAnswers);
}

TEST(MonkeyPlayer, KnowsWhichButtonsAreOffLimits) {
    struct Case {
        engine::EventCall call;
        bool offLimits;
    };
    // A call is forbidden by its method, Quit, or by the argument passed to ControlsHandling, Quit
    // or Free. Home goes through the same method and stays allowed.
    const Case cases[] = {
        {{{}, "Quit", {}}, true},
        {{{}, "ControlsHandling", std::string("Quit")}, true},
        {{{}, "ControlsHandling", std::string("Free")}, true},
        {{{}, "ControlsHandling", std::string("Home")}, false},
        {{{}, "Watchvideo", {}}, false},
    };
    for (const auto& c : cases) {
        // These buttons belong to no object or world, so the answer has to come from their call
        // lists alone, and both lists must be looked at.
        engine::Button clicked;
        clicked.onClick.push_back(c.call);
        engine::Button pressed;
        pressed.onPress.push_back(c.call);
        EXPECT_EQ(app::MonkeyPlayer::offLimits(clicked), c.offLimits) << c.call.method;
        EXPECT_EQ(app::MonkeyPlayer::offLimits(pressed), c.offLimits) << c.call.method << " on press";
    }
}

}  // namespace
