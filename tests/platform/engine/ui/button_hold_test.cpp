/*
 * Tests holding and releasing a Button, apart from clicking it. pedal() binds press, release and
 * click to the fixture's probe, which records each call and any value sent, so a test drives
 * hold() and release() and then reads the probe to see which events went out and in what order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/ui/widget_fixture.h"

namespace widgettest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A pedal: pressing sends 1, letting go sends 0, and a tap is for other buttons.
class ButtonHold : public WidgetFixture {
  protected:
    engine::Button& pedal(engine::SceneObject* parent = nullptr) {
        auto& button = widget<engine::Button>("Pedal", 0, 0, parent);
        button.onPress = {sending(1)};
        button.onRelease = {sending(0)};
        button.onClick = {call("Hit")};
        return button;
    }
    // Fixes the argument in the event itself, because a button has no value of its own to pass on.
    // Take then receives 1 for a press and 0 for a release.
    engine::EventCall sending(float value) const {
        auto event = call("Take");
        event.arg = value;
        return event;
    }
};

TEST_F(ButtonHold, EachEndOfATouchIsToldOnce) {
    auto& button = pedal();
    button.hold();
    button.hold();
    EXPECT_TRUE(button.pressed());
    EXPECT_THAT(probe->values, ElementsAre(1.0f)) << "a second hold is the same finger";

    button.release();
    button.release();
    EXPECT_FALSE(button.pressed());
    EXPECT_THAT(probe->values, ElementsAre(1.0f, 0.0f));
    // Hit would add to calls but not to values, so two calls beside two values leave no room for a
    // click.
    EXPECT_EQ(probe->calls.size(), 2u) << "holding and letting go is not a click";
}

TEST_F(ButtonHold, AButtonAFingerCannotPressIsNotHeld) {
    struct Case {
        const char* name;
        std::function<void(engine::Button&, engine::SceneObject& panel)> spoil;
    };
    const Case cases[] = {
        {"panel inactive", [](engine::Button&, engine::SceneObject& panel) { panel.setActive(false); }},
        {"component disabled", [](engine::Button& b, engine::SceneObject&) { b.setEnabled(false); }},
        {"not interactable", [](engine::Button& b, engine::SceneObject&) { b.interactable = false; }},
    };
    // The probe is shared by all cases and never emptied, so an event let through in one case also
    // fails those after it.
    for (const auto& c : cases) {
        auto& panel = object(std::string("Panel ") + c.name, &canvasObject);
        auto& button = pedal(&panel);
        c.spoil(button, panel);
        button.hold();
        // A release with no accepted hold before it has nothing to end, so it must not send a 0
        // either.
        button.release();
        EXPECT_FALSE(button.pressed()) << c.name;
        EXPECT_THAT(probe->calls, IsEmpty()) << c.name;
    }
}

TEST_F(ButtonHold, AFingerAlreadyDownStillLiftsWhenTheButtonStopsTakingInput) {
    auto& button = pedal();
    button.hold();
    // Set between hold and release: interactable decides whether a press may begin, but the
    // release depends on the button being held, so the 0 still follows the 1.
    button.interactable = false;
    button.release();
    EXPECT_THAT(probe->values, ElementsAre(1.0f, 0.0f)) << "a pedal greyed out under the foot must not stick";
}

}  // namespace
}  // namespace widgettest
