/*
 * Plays the real game in a window and judges it from outside: by single pixels of a saved
 * screenshot, by the exit status and by the text it prints. Each test starts runs of its own and
 * injects clicks, drags or button presses through command-line flags. Pixel positions are window
 * coordinates with y counted downwards and are tied to the layout of the test street, so moving a
 * widget there means changing the constants and click positions here as well.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "desktop/player/window_run.h"

namespace {

using desktoptest::distance;
using desktoptest::pixel;
using desktoptest::Rgb;
using desktoptest::WindowRun;

// Where the test street's widgets land in a 1280x720 window (canvas units times 2/3, y flipped).
constexpr int kPlayX = 560, kPlayY = 427;  // Left of the label, on the button's face.
// The wheel's centre; the mark is looked for at (207, 452) when upright and at (315, 560) after a
// quarter turn clockwise.
constexpr int kWheelX = 207, kWheelY = 560;
constexpr int kMarkerReach = 108;  // The wheel's top mark, from its centre.
constexpr int kPedalX = 1110, kPedalY = 520;

// Green is bounded on both sides: the lower bound keeps out red, the upper one yellow.
bool orange(Rgb c) {
    return c.r > 200 && c.g > 100 && c.g < 180 && c.b < 90;
}

std::string why(const WindowRun& run) {
    return "busgame said:\n" + run.output;
}

TEST(WindowDrawing, TheStreetAndItsWidgetsAreDrawn) {
    WindowRun run;
    auto shot = WindowRun::screenshot({}, 0.5, &run);
    ASSERT_TRUE(shot) << why(run);
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);
    // Every third pixel both ways gives 427 x 240 = 102,480 samples. Packing each into one integer
    // lets the set count distinct colours.
    std::set<int> colours;
    for (int y = 0; y < shot->height; y += 3) {
        for (int x = 0; x < shot->width; x += 3) {
            Rgb c = pixel(*shot, x, y);
            colours.insert(c.r << 16 | c.g << 8 | c.b);
        }
    }
    EXPECT_GT(colours.size(), 500u) << "shaded meshes, fog and sky make many colours";

    Rgb face = pixel(*shot, kPlayX, kPlayY);
    EXPECT_LT(distance(face, {46, 107, 199}), 30) << "the Play button's face";
    Rgb between = pixel(*shot, kPlayX, 470);  // The road between Play and the locked button.
    EXPECT_GT(distance(face, between), 100);
    // Compared with the live button's brightness rather than a fixed colour, so the dimming may
    // change as long as it darkens.
    Rgb locked = pixel(*shot, kPlayX, 507);
    EXPECT_LT(locked.r + locked.g + locked.b, face.r + face.g + face.b) << "a locked button is dimmed";
    Rgb pedal = pixel(*shot, kPedalX, kPedalY);
    EXPECT_GT(pedal.g, pedal.r + 60) << "the green accelerator sprite";
    Rgb sky = pixel(*shot, 300, 12);
    EXPECT_GT(sky.b, sky.r + 30) << "the sky at the top";
    EXPECT_TRUE(orange(pixel(*shot, kWheelX, kWheelY - kMarkerReach))) << "the wheel's mark at the top";
    EXPECT_TRUE(run.says("scene 0")) << why(run);
}

TEST(WindowDrawing, PassTimesNameEveryPassWithTheDrawsAndTriangles) {
    WindowRun run = WindowRun::play({"--pass-times", "--max-seconds", "0.3"});
    ASSERT_EQ(run.status, 0) << why(run);
    // Read with sscanf rather than <regex>: GCC 12's regex trips its own maybe-uninitialized warning
    // under the sanitizers.
    const auto at = run.output.find("passes, mean ms: sun ");
    // Must come before the scan, which adds this position to the text's pointer.
    ASSERT_NE(at, std::string::npos) << why(run);
    double sun = 0, lit = 0, sky = 0, blend = 0, ui = 0, swap = 0;
    int draws = 0;
    long triangles = 0;
    const int read =
        std::sscanf(run.output.c_str() + at,
                    "passes, mean ms: sun %lf, lit %lf, sky %lf, blend %lf, ui %lf, swap %lf ms; "
                    "%d draws, %ld triangles",
                    &sun, &lit, &sky, &blend, &ui, &swap, &draws, &triangles);
    // Eight conversions: six times and two counts. A pass renamed or reordered stops the scan at
    // its literal text and leaves a lower number.
    ASSERT_EQ(read, 8) << why(run);
    EXPECT_GT(draws, 5) << "the street's meshes, their shadows and the sky";
    EXPECT_GT(triangles, 100);
    EXPECT_FALSE(WindowRun::play({"--max-seconds", "0.2"}).says("passes")) << "untimed unless asked";
}

// A window size, a click in that window's own pixels and the number of the scene the output must
// then name.
struct Click {
    const char* size;
    int x, y;
    int scene;
};

class WindowClick : public ::testing::TestWithParam<Click> {};

TEST_P(WindowClick, AClickOnPlayLoadsTheNextScene) {
    const Click& c = GetParam();
    WindowRun run =
        WindowRun::play({"--size", c.size, "--click",
                         std::to_string(c.x) + "," + std::to_string(c.y) + "@0.3", "--max-seconds", "0.8"});
    ASSERT_EQ(run.status, 0) << why(run);
    EXPECT_TRUE(run.says("scene " + std::to_string(c.scene))) << why(run);
}

// A 1280x960 window shows the 1280x720 picture with 240 rows to spare, 120 above and 120 below.
// Play therefore moves from y = 427 to 547, and a click at 427 lands on the picture's row 307,
// above the button.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowClick,
    ::testing::Values(Click{"1280x720", 640, 427, 1},   // On Play.
                      Click{"1280x720", 640, 300, 0},   // Above it.
                      Click{"1280x960", 640, 547, 1},   // On Play in a letterboxed window.
                      Click{"1280x960", 640, 427, 0}),  // Where Play would be without the letterbox.
    [](const auto& tested) { return "Case" + std::to_string(tested.index); });

// Finding the button under a click must not lean on anything that only drawing works out.
TEST(WindowClick, TheSameClickWorksWithDrawingSwitchedOff) {
    WindowRun run = WindowRun::play({"--no-draw", "--click", "640,427@0.3", "--max-seconds", "0.8"});
    ASSERT_EQ(run.status, 0) << why(run);
    EXPECT_TRUE(run.says("scene 1")) << why(run);
}

TEST(WindowPointer, ADragTurnsTheWheelAndAHeldPedalLooksPressed) {
    WindowRun plain, turned;
    auto still = WindowRun::screenshot({}, 1.0, &plain);
    // From the wheel's top round to its right: a quarter turn clockwise, the finger kept down. Another
    // finger's worth: the mouse, so the pedal is held by a second run.
    auto dragged = WindowRun::screenshot({"--drag", "207,460,307,560@0.2"}, 1.0, &turned);
    ASSERT_TRUE(still) << why(plain);
    ASSERT_TRUE(dragged) << why(turned);
    EXPECT_TRUE(orange(pixel(*still, kWheelX, kWheelY - kMarkerReach)));
    // Shows that the spot is not orange before the drag, which gives the check on the dragged
    // wheel its meaning.
    EXPECT_FALSE(orange(pixel(*still, kWheelX + kMarkerReach, kWheelY)));
    EXPECT_FALSE(orange(pixel(*dragged, kWheelX, kWheelY - kMarkerReach)));
    EXPECT_TRUE(orange(pixel(*dragged, kWheelX + kMarkerReach, kWheelY)))
        << "the mark went round to the right";

    WindowRun holding;
    // The drag moves only 4 pixels, so in effect it is a press held until the screenshot.
    auto held = WindowRun::screenshot({"--drag", "1146,600,1150,600@0.2"}, 1.0, &holding);
    ASSERT_TRUE(held) << why(holding);
    Rgb up = pixel(*still, kPedalX, kPedalY), down = pixel(*held, kPedalX, kPedalY);
    // The green must fall by more than 15 percent: from 200, say, to below 170.
    EXPECT_LT(down.g, up.g * 0.85) << "held, the pedal is drawn darker";
}

TEST(WindowErrors, NoDisplayAndAMissingButtonAreSaidPlainly) {
    WindowRun blind = WindowRun::play({"--max-seconds", "0.2"}, false);
    // Status 2 means that no window could be opened, while a button that never came up ends the
    // run with 1.
    EXPECT_EQ(blind.status, 2);
    EXPECT_TRUE(blind.says("busgame: cannot open a window")) << why(blind);
    EXPECT_TRUE(blind.says("--headless")) << why(blind);

    WindowRun missing = WindowRun::play({"--press", "Nowhere@0.1", "--max-seconds", "0.5"});
    EXPECT_EQ(missing.status, 1) << why(missing);
    EXPECT_TRUE(missing.says("--press Nowhere: no live button of that name or path came up")) << why(missing);
}

}  // namespace
