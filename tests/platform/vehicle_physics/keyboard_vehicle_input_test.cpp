/*
 * Feeds key states to the keyboard component and reads back the throttle, steer and handbrake it
 * writes to a vehicle controller. The component sits on the front part of the bus and, until a
 * test names another controller, is expected to drive the one beside it. Keys go in through the
 * engine's input state and reach the controller during the next frame.
 */
#include "platform/vehicle_physics/keyboard_vehicle_input.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/engine/core/input_state.h"
#include "platform/vehicle_physics/bus_fixture.h"

namespace vehicletest {
namespace {

using engine::Key;
using vehicle_physics::KeyboardVehicleInput;

class KeyboardVehicleInputTest : public BusFixture {
  protected:
    KeyboardVehicleInputTest() { keyboard = front->addComponent<KeyboardVehicleInput>(); }

    // Releases each key before pressing the given ones, so a row is not mixed with the last.
    // Without it the Space of one row would keep the handbrake on in the next.
    void press(std::initializer_list<Key> keys) {
        auto& input = engine.system<engine::InputState>();
        for (int k = 0; k < int(engine::InputState::kKeyCount); ++k)
            input.setKey(Key(k), false);
        for (Key k : keys)
            input.setKey(k, true);
        frame();
    }

    KeyboardVehicleInput* keyboard = nullptr;
};

TEST_F(KeyboardVehicleInputTest, KeysBecomeThrottleSteerAndHandbrake) {
    struct Case {
        std::initializer_list<Key> keys;
        float throttle, steer, handbrake;
    };
    const Case cases[] = {
        {{Key::Up}, 1, 0, 0},
        {{Key::W, Key::D}, 1, 1, 0},
        {{Key::S, Key::Left}, -1, -1, 0},
        {{Key::Down, Key::A, Key::Space}, -1, -1, 1},
        {{Key::Up, Key::Down, Key::Left, Key::Right}, 0, 0, 0},  // Opposites cancel.
        {{}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        press(c.keys);
        EXPECT_EQ(vc->throttle, c.throttle);
        EXPECT_EQ(vc->steer, c.steer);
        EXPECT_EQ(vc->handbrake, c.handbrake);
    }
}

TEST_F(KeyboardVehicleInputTest, WritesOnlyWhileEnabledAndToTheControllerItIsGiven) {
    vc->setThrottle(0.3f);
    keyboard->setEnabled(false);
    press({Key::Up, Key::Right});
    EXPECT_EQ(vc->throttle, 0.3f);
    EXPECT_EQ(vc->steer, 0);

    // Once redirected to the back part, the component must leave the front's steer at 0 although
    // it still sits on the front.
    keyboard->controller = backVc;
    keyboard->setEnabled(true);
    press({Key::Right});
    EXPECT_EQ(backVc->steer, 1);
    EXPECT_EQ(vc->steer, 0);
}

}  // namespace
}  // namespace vehicletest
