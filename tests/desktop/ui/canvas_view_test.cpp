/*
 * Checks the mapping between the 1920x1080 canvas, whose origin is its centre with y up, and a
 * window whose origin is its top left with y down. Each window size is tried with twice as many
 * pixels as window units, as on a high-density display.
 */
#include "desktop/ui/canvas_view.h"

#include <gtest/gtest.h>

namespace {

using desktop::CanvasView;

struct Window {
    int width, height;
    float expectedScale;  // Window units per canvas unit.
};

class CanvasFit : public ::testing::TestWithParam<Window> {};

// The scale is the smaller of width / 1920 and height / 1080. For 1280x960 that is 2/3, so the
// canvas corner lands at (640 + 640, 480 - 360) = (1280, 120), leaving a 120-unit margin above.
TEST_P(CanvasFit, TheWholeCanvasFitsCentredAndThePointerMapsBackWhereItIsDrawn) {
    const Window& w = GetParam();
    CanvasView view(w.width, w.height, w.width * 2, w.height * 2);
    auto centre = view.toWindow(0, 0);
    EXPECT_FLOAT_EQ(centre.x, w.width / 2.0f);
    EXPECT_FLOAT_EQ(centre.y, w.height / 2.0f);
    auto corner = view.toWindow(960, 540);  // Top right: y goes down in the window.
    EXPECT_NEAR(corner.x, w.width / 2.0f + 960 * w.expectedScale, 1e-3);
    EXPECT_NEAR(corner.y, w.height / 2.0f - 540 * w.expectedScale, 1e-3);
    EXPECT_GE(corner.y, -1e-3);
    EXPECT_LE(corner.x, w.width + 1e-3);
    auto back = view.toCanvas(corner.x, corner.y);
    EXPECT_NEAR(back.x, 960, 1e-3);
    EXPECT_NEAR(back.y, 540, 1e-3);
    EXPECT_FLOAT_EQ(view.pixelsPerUnit(), 2 * w.expectedScale);
    EXPECT_GE(view.halfWidth(), 960 - 1e-3);
    EXPECT_GE(view.halfHeight(), 540 - 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasFit,
                         ::testing::Values(Window{1920, 1080, 1}, Window{1280, 720, 2 / 3.0f},
                                           Window{1280, 960, 2 / 3.0f}, Window{2560, 1080, 1}),
                         [](const auto& tested) {
                             // Names each case by its size, such as 1280x720; the names must be
                             // unique within the suite.
                             return std::to_string(tested.param.width) + "x" +
                                    std::to_string(tested.param.height);
                         });

}  // namespace
