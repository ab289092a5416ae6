/*
 * Tests the values and events of Button, Slider and Image without drawing anything. Listeners come
 * in two kinds: data listeners, which are event lists bound to the probe, and code listeners added
 * as functions. Where their order matters both write to the probe's call list, so one list shows
 * who ran first. The slider tests follow a value from a setter or a finger position through
 * clamping and rounding to the stored value and its event.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/engine/ui/image.h"
#include "platform/engine/ui/widget_fixture.h"

namespace widgettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class Controls : public WidgetFixture {};

TEST_F(Controls, ClickRunsDataListenersThenCodeListeners) {
    auto& button = widget<engine::Button>("Go");
    button.onClick = {call("Hit")};
    button.addListener([&] { probe->calls.push_back("code"); });
    button.click();
    EXPECT_THAT(probe->calls, ElementsAre("data", "code"));

    // Drops only what addListener added. onClick is left alone, so the second click adds one more
    // "data" and no "code".
    button.removeAllListeners();
    button.click();
    EXPECT_THAT(probe->calls, ElementsAre("data", "code", "data")) << "data listeners stay";
}

TEST_F(Controls, ClickOnAButtonAFingerCannotPressDoesNothing) {
    struct Case {
        const char* name;
        std::function<void(engine::Button&, engine::SceneObject& panel)> spoil;
    };
    const Case cases[] = {
        {"panel inactive", [](engine::Button&, engine::SceneObject& panel) { panel.setActive(false); }},
        {"own object inactive", [](engine::Button& b, engine::SceneObject&) { b.object().setActive(false); }},
        {"component disabled", [](engine::Button& b, engine::SceneObject&) { b.setEnabled(false); }},
        {"not interactable", [](engine::Button& b, engine::SceneObject&) { b.interactable = false; }},
    };
    for (const auto& c : cases) {
        auto& panel = object(std::string("Panel ") + c.name, &canvasObject);
        auto& button = widget<engine::Button>("Go", 0, 0, &panel);
        bool codeRan = false;
        button.onClick = {call("Hit")};
        // Both kinds of listener are watched, since a check made for only one of them would still
        // let the other run.
        button.addListener([&] { codeRan = true; });
        c.spoil(button, panel);
        button.click();
        EXPECT_THAT(probe->calls, IsEmpty()) << c.name;
        EXPECT_FALSE(codeRan) << c.name;
    }
}

// The first listener empties the list while click is going through it. The second must still run
// in that click, giving 1, and the next click finds no listeners, so the count stays 1.
TEST_F(Controls, ListenerThatClearsTheListenersDuringAClickDoesNotCutThatClickShort) {
    auto& button = widget<engine::Button>("Go");
    int second = 0;
    button.addListener([&] { button.removeAllListeners(); });
    button.addListener([&] { ++second; });
    button.click();
    button.click();
    EXPECT_EQ(second, 1);
}

TEST_F(Controls, SliderTellsItsListenersOnlyWhenItsValueChanges) {
    auto& slider = widget<engine::Slider>("Volume");
    slider.onValueChanged = {call("Take")};
    std::vector<float> heard;
    slider.addListener([&](float v) {
        probe->calls.push_back("code");
        heard.push_back(v);
    });

    slider.setValue(0.5f);
    EXPECT_THAT(probe->calls, ElementsAre("data", "code")) << "data listeners first";
    // Of the calls from here on only setValue(3) is heard, as 1. The repeated 0.5 changes nothing,
    // 0.8 is stored silently, and setting 0.8 again finds it already there.
    slider.setValue(0.5f);
    slider.setValueWithoutNotify(0.8f);
    slider.setValue(0.8f);
    EXPECT_FLOAT_EQ(slider.value(), 0.8f);
    slider.setValue(3.0f);
    slider.setValue(2.0f);  // Clamps to the same maximum: no change.
    EXPECT_THAT(probe->values, ElementsAre(0.5f, 1.0f));
    EXPECT_THAT(heard, ElementsAre(0.5f, 1.0f));
}

TEST_F(Controls, SliderValueIsClampedAndRoundedWhenWholeNumbersAreAsked) {
    struct Case {
        float min, max;
        bool whole;
        float input, expected;
    };
    // Rounding and clamping both show here: 2.4 goes to 2 and 2.6 to 3, 7 in 0..5 stops at 5, and
    // the half in 3.5 goes up to 4. Without whole numbers 0.25 is kept as it is.
    const Case cases[] = {
        {0, 5, true, 2.4f, 2},       {0, 5, true, 2.6f, 3},  {0, 5, true, 7, 5},    {0, 5, true, -1, 0},
        {0, 1, false, 0.25f, 0.25f}, {-1, 1, false, -3, -1}, {1, 4, true, 3.5f, 4},
    };
    for (const auto& c : cases) {
        auto& slider = widget<engine::Slider>("Gear");
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        // Starts each slider from its own minimum without an event, after the range is set, so
        // that the starting value is known.
        slider.setValueWithoutNotify(c.min);
        std::vector<float> heard;
        slider.addListener([&](float v) { heard.push_back(v); });
        slider.setValue(c.input);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.input << " in " << c.min << ".." << c.max;
        // A case that ends at the minimum has not moved from its start, as with -1 in 0..5, so no
        // event is due and none is checked.
        if (c.expected != c.min) {
            EXPECT_THAT(heard, ElementsAre(c.expected)) << "the event carries the stored value";
        }
    }
}

TEST_F(Controls, SliderRangeChangedUnderAStoredValueReadsInsideTheNewRange) {
    auto& slider = widget<engine::Slider>("Gear");
    slider.maxValue = 10;
    slider.setValue(8);
    // The range is a plain field, so lowering it runs no slider code. The stored 8 is brought down
    // to 5 when value() is read.
    slider.maxValue = 5;
    EXPECT_FLOAT_EQ(slider.value(), 5);
}

TEST_F(Controls, SliderFollowsAFingerAcrossItsWidth) {
    auto& panel = object("Panel", &canvasObject);
    panel.setLocalPosition({300, 0, 0});
    auto& slider = widget<engine::Slider>("Gear", -100, 0, &panel);  // Spans canvas x 100..300.
    slider.width = 200;
    slider.maxValue = 4;
    slider.wholeNumbers = true;
    const std::pair<float, float> drags[] = {{100, 0}, {200, 2}, {220, 2}, {240, 3},
                                             {300, 4}, {900, 4}, {-50, 0}};
    // The 200 units of width cover 0 to 4, so a step is 50 units. A finger at 220 gives 120 / 200
    // * 4 = 2.4, which rounds to 2, and one at 240 gives 2.8, which rounds to 3. Fingers past
    // either end take that end's value.
    for (auto [x, expected] : drags) {
        slider.setFromPointer(x);
        EXPECT_FLOAT_EQ(slider.value(), expected) << "finger at " << x;
    }
    // The last drag left the slider at 0, so a finger at 300 that was not ignored would show up as
    // 4.
    slider.interactable = false;
    slider.setFromPointer(300);
    EXPECT_FLOAT_EQ(slider.value(), 0) << "a non-interactable slider does not move";
}

TEST_F(Controls, SliderWithItsRangeUpsideDownSaysSoAndStaysInsideIt) {
    engine::Slider* slider = nullptr;
    // Both limits are set inside build so that the range check, which writes the log line, sees
    // them and not the defaults.
    engine.world().build([&] {
        slider = &widget<engine::Slider>("Bad");
        slider->minValue = 3;
        slider->maxValue = 1;
    });
    EXPECT_TRUE(logLines.contains("Canvas/Bad: Slider minValue is above its maxValue"));
    slider->setValue(7);
    // With the limits reversed the minimum wins: 7 reads as 3, not as 1.
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(Controls, ImageFillAmountStaysWithinZeroAndOne) {
    auto& image = widget<engine::Image>("Bar");
    // NaN needs its own case because every ordered comparison with it is false, so a clamp built
    // from plain comparisons can let it through.
    const std::pair<float, float> fills[] = {
        {0.4f, 0.4f}, {1.5f, 1}, {-0.2f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (auto [given, expected] : fills) {
        image.setFillAmount(given);
        EXPECT_FLOAT_EQ(image.fillAmount(), expected) << given;
    }
}

}  // namespace
}  // namespace widgettest
