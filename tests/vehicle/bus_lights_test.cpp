#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/button.h"
#include "progress/game_fixture.h"
#include "vehicle/blinking_effect.h"
#include "vehicle/bus_lights.h"

namespace bustest {
namespace {

using ::testing::ElementsAre;

// The light buttons: the hazard, left and right indicator buttons in flasher slots 0 to 2, each with a
// lit look "lit<i>" and a resting look "rest<i>", and the lamps, all off.
class Lights : public GameFixture {
  protected:
    Lights() {
        world().build([&] {
            blink = object("Flasher").addComponent<bus::BlinkingEffect>();
            for (int i = 0; i < 3; ++i) {
                auto* button = object("Button" + std::to_string(i)).addComponent<engine::Button>();
                button->sprite = {"rest" + std::to_string(i)};
                blink->blinking_buttons.emplace_back(button);
                blink->buttons_sprite.push_back({"lit" + std::to_string(i)});
                blink->buttons_sprite.push_back({"rest" + std::to_string(i)});
            }
            lights = object("Lights").addComponent<bus::BusLights>();
            lights->blink = blink;
            lights->LeftIndicatorLights = lamp("Left");
            lights->RightIndicatorLights = lamp("Right");
            lights->HeadLights = lamp("Head");
        });
        frame();
    }

    std::string look(int slot) const {
        return blink->blinking_buttons[static_cast<std::size_t>(slot)]->sprite.name;
    }
    bool lit(const engine::Ref<engine::SceneObject>& lamps) const { return lamps->activeSelf(); }
    // The look of `slot` every half second for `seconds`, from a quarter second on: well clear of the
    // whole seconds at which the looks change.
    std::vector<std::string> looksOver(int slot, double seconds) {
        std::vector<std::string> seen;
        frames(15);
        for (int i = 0; i < static_cast<int>(seconds * 2); ++i) {
            seen.push_back(look(slot));
            frames(30);
        }
        return seen;
    }

    bus::BlinkingEffect* blink = nullptr;
    bus::BusLights* lights = nullptr;

  private:
    engine::SceneObject& lamp(const std::string& name) {
        auto& o = object(name + "Lamps");
        o.setActive(false);
        return o;
    }
};

TEST_F(Lights, AFlashingButtonRestsASecondThenShowsItsLitLookForOne) {
    lights->LeftIndicator();
    EXPECT_THAT(looksOver(1, 4),
                ElementsAre("rest1", "rest1", "lit1", "lit1", "rest1", "rest1", "lit1", "lit1"));
    EXPECT_EQ(look(0), "rest0");
    EXPECT_EQ(look(2), "rest2");
}

TEST_F(Lights, SwitchedOffTheCycleRunsToItsEndAndLeavesTheRestingLook) {
    lights->LeftIndicator();
    frames(90);
    ASSERT_EQ(look(1), "lit1");
    lights->LeftIndicator();
    EXPECT_FALSE(lights->left_indicator);
    EXPECT_FALSE(lit(lights->LeftIndicatorLights));
    EXPECT_THAT(looksOver(1, 3), ElementsAre("lit1", "rest1", "rest1", "rest1", "rest1", "rest1"));
}

TEST_F(Lights, TheIndicatorsAreNeverOnTogether) {
    lights->LeftIndicator();
    EXPECT_TRUE(lights->left_indicator);
    EXPECT_TRUE(lit(lights->LeftIndicatorLights));
    frames(30);
    lights->Rightndicator();
    EXPECT_TRUE(lights->right_indicator);
    EXPECT_TRUE(lit(lights->RightIndicatorLights));
    EXPECT_FALSE(lights->left_indicator);
    EXPECT_FALSE(lit(lights->LeftIndicatorLights));
    // The right button's own routine is lit from 1.5 s to 2.5 s and from 3.5 s; the left button's
    // routine ends its cycle at 2 s on the resting look and goes on with the right button, lit from 3 s
    // to 4 s: it shows between the own routine's changes.
    frames(105);
    EXPECT_EQ(look(1), "rest1") << "at 2.25 s";
    EXPECT_EQ(look(2), "lit2");
    frames(60);
    EXPECT_EQ(look(2), "lit2") << "at 3.25 s, lit by the left button's routine";
    frames(60);
    EXPECT_EQ(look(2), "rest2") << "at 4.25 s, rested by it";
    EXPECT_EQ(look(1), "rest1");
    lights->LeftIndicator();
    EXPECT_FALSE(lights->right_indicator);
    EXPECT_FALSE(lit(lights->RightIndicatorLights));
}

TEST_F(Lights, TheHazardLightsBorrowTheIndicatorLampsAndLeaveTheirSwitches) {
    lights->LeftIndicator();
    lights->Alert();
    EXPECT_TRUE(lights->alert);
    EXPECT_TRUE(lit(lights->LeftIndicatorLights));
    EXPECT_TRUE(lit(lights->RightIndicatorLights));
    EXPECT_TRUE(lights->left_indicator) << "the indicator's switch is left set";
    frames(75);
    EXPECT_EQ(look(0), "lit0");

    lights->Alert();
    EXPECT_FALSE(lit(lights->LeftIndicatorLights));
    EXPECT_FALSE(lit(lights->RightIndicatorLights));
    lights->LeftIndicator();
    EXPECT_FALSE(lights->left_indicator) << "the first press after the hazard switches it off";
    EXPECT_FALSE(lit(lights->LeftIndicatorLights));
    lights->LeftIndicator();
    EXPECT_TRUE(lit(lights->LeftIndicatorLights));
}

TEST_F(Lights, AnIndicatorSwitchedOnClearsTheHazardState) {
    lights->Alert();
    lights->Rightndicator();
    EXPECT_FALSE(lights->alert);
    EXPECT_FALSE(lit(lights->LeftIndicatorLights));
    EXPECT_TRUE(lit(lights->RightIndicatorLights));
}

TEST_F(Lights, HeadlightsToggleWithoutFlashing) {
    lights->Headlights();
    EXPECT_TRUE(lights->headlights);
    EXPECT_TRUE(lit(lights->HeadLights));
    frames(120);
    EXPECT_THAT((std::vector<std::string>{look(0), look(1), look(2)}),
                ElementsAre("rest0", "rest1", "rest2"));
    lights->Headlights();
    EXPECT_FALSE(lit(lights->HeadLights));
}

TEST_F(Lights, OffAndOnAgainWithinACycleRunsTwoRoutinesOnTheSameButton) {
    lights->LeftIndicator();
    frames(30);
    lights->LeftIndicator();
    lights->LeftIndicator();
    // The first routine lights the button at 1 s and rests it at 2 s, the second a half second later
    // each time.
    frames(45);
    EXPECT_EQ(look(1), "lit1") << "at 1.25 s";
    frames(60);
    EXPECT_EQ(look(1), "rest1") << "at 2.25 s, rested by the first routine";
    frames(60);
    EXPECT_EQ(look(1), "lit1") << "at 3.25 s, the first routine's next cycle";
}

}  // namespace
}  // namespace bustest
