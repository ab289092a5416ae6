/*
 * Gives desktop tests an engine whose time moves only when the test says so, with a canvas ready
 * to hold widgets. Tests build a scene through the helpers, which all go through place(), then
 * call frames() to let time pass. The helpers return references to objects that live in the
 * engine's world.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/clock.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/slider.h"

namespace desktoptest {

// An engine with one canvas, stepped by the test, and helpers that put widgets on it.
class DesktopFixture : public ::testing::Test {
  protected:
    DesktopFixture() : engine(clock) {
        engine.log().setSink(&logLines);
        canvas = &engine.world().createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The clock moves before the step, so each step sees a sixtieth of a second gone by;
            // frames(30) is half a second.
            clock.advance(1.0 / 60.0);
            engine.step();
        }
    }

    engine::SceneObject& place(const std::string& name, float x, float y,
                               engine::SceneObject* parent = nullptr) {
        // Without a parent the object goes straight onto the canvas.
        auto& o = engine.world().createObject(name, parent ? parent : canvas);
        o.setPosition({x, y, 0});
        return o;
    }

    template <class W>
    W& widget(const std::string& name, float x, float y, float w, float h,
              engine::SceneObject* parent = nullptr) {
        W* widget = place(name, x, y, parent).addComponent<W>();
        widget->width = w;
        widget->height = h;
        return *widget;
    }

    // A button that counts its clicks.
    engine::Button& button(const std::string& name, float x, float y, int& clicks,
                           engine::SceneObject* parent = nullptr) {
        auto& b = widget<engine::Button>(name, x, y, 200, 100, parent);
        // The listener keeps a reference, so the counter must outlive the button's last click.
        b.addListener([&clicks] { ++clicks; });
        return b;
    }

    controls::SteeringWheel& wheel(float x, float y) {
        auto* w = place("Wheel", x, y).addComponent<controls::SteeringWheel>();
        w->width = 300;
        w->height = 300;
        return *w;
    }

    // The clock and log sink are declared before the engine that uses them, so they are built
    // first and destroyed last.
    engine::ManualClock clock;
    engine::CapturingLogSink logLines;
    engine::Engine engine;
    engine::SceneObject* canvas = nullptr;
};

}  // namespace desktoptest
