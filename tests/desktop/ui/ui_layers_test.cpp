/*
 * Checks the single back-to-front list in which widgets and steering wheels are drawn. Each entry
 * points to either a widget or a wheel, and the order comes from the canvases' sort order and then
 * from each object's place within its canvas. The tests build small worlds and compare the whole
 * list, so a missing, extra or misplaced entry fails.
 */
#include "desktop/ui/ui_layers.h"

#include "desktop/desktop_fixture.h"
#include "platform/engine/ui/text.h"

namespace {

using desktop::UiLayers;

class UiLayersTest : public desktoptest::DesktopFixture {};

TEST_F(UiLayersTest, AWheelIsDrawnWhereItStandsAmongItsCanvassWidgets) {
    auto& backdrop = widget<engine::Image>("Backdrop", 0, 0, 1920, 1080);
    auto& w = wheel(-600, -300);
    // The picture sits on the wheel's own object, so that one object gives two entries: the image
    // first, then the wheel over it.
    auto* picture = w.object().addComponent<engine::Image>();
    auto& label = widget<engine::Text>("Speed", 0, 400, 300, 80);
    auto layers = UiLayers::inDrawOrder(engine.world());
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].widget, &backdrop);
    EXPECT_EQ(layers[1].widget, picture);
    EXPECT_EQ(layers[2].wheel, &w) << "above its own picture, below what comes after it";
    EXPECT_EQ(layers[3].widget, &label);
    EXPECT_EQ(UiLayers::wheelAbove(picture->object()), &w);
    EXPECT_EQ(UiLayers::wheelAbove(label.object()), nullptr);

    w.object().setActive(false);
    layers = UiLayers::inDrawOrder(engine.world());
    EXPECT_EQ(layers.size(), 2u) << "a hidden wheel and its picture are not drawn";
}

TEST_F(UiLayersTest, AWheelOnAHigherCanvasIsAboveTheLowerOnesWidgets) {
    auto& top = engine.world().createObject("Controls");
    // This canvas is created before the backdrop, so creation order alone would put its wheel
    // underneath; the sort order of 5 is what lifts it above.
    top.addComponent<engine::Canvas>()->sortOrder = 5;
    auto& w = *engine.world().createObject("Wheel", &top).addComponent<controls::SteeringWheel>();
    auto& knob = *engine.world().createObject("Knob", &top).addComponent<engine::Image>();
    auto& backdrop = widget<engine::Image>("Backdrop", 0, 0, 1920, 1080);
    auto layers = UiLayers::inDrawOrder(engine.world());
    ASSERT_EQ(layers.size(), 3u);
    EXPECT_EQ(layers[0].widget, &backdrop);
    EXPECT_EQ(layers[1].wheel, &w);
    EXPECT_EQ(layers[2].widget, &knob);
}

}  // namespace

namespace {

TEST_F(UiLayersTest, AWheelOutsideEveryCanvasIsNotDrawnNorTouched) {
    auto& dialog = widget<engine::Image>("Dialog", 0, 0, 1100, 700);
    // A bus in the world at x 12, y 1: read as canvas units it would sit in the middle of the dialog.
    auto& bus = engine.world().createObject("Bus");
    // The bus has no canvas among its parents, so its wheel must give no entry, although it is
    // active and its position would fit on the canvas.
    bus.setPosition({12, 1, -40});
    bus.addComponent<controls::SteeringWheel>();
    auto layers = UiLayers::inDrawOrder(engine.world());
    ASSERT_EQ(layers.size(), 1u);
    EXPECT_EQ(layers[0].widget, &dialog);
}

}  // namespace
