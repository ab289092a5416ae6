#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/player/window_run.h"
#include "desktop/render/model_scene.h"

namespace {

using desktoptest::distance;
using desktoptest::pixel;
using desktoptest::Rgb;
using desktoptest::WindowRun;

// A glowing red wall fills the view; over it, widgets of every kind the view leaves undrawn beneath
// when they are opaque: a rounded panel, a bar filled halfway, a plain button, and a rounded panel
// whose edges fall between pixels. `alpha` is every widget's.
std::filesystem::path writeScene(const std::string& alpha) {
    const std::string tint = "[1, 1, 1, " + alpha + "]";
    auto image = [&](const char* name, const char* sprite, int x, int y, int w, int h, float fill) {
        return R"({"name": ")" + std::string(name) + R"(", "transform": {"position": [)" + std::to_string(x) +
               ", " + std::to_string(y) + R"(, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
          "components": [{"type": "Image", "fields": {"sprite": ")" +
               sprite + R"(", "color": )" + tint + R"(, "width": )" + std::to_string(w) + R"(, "height": )" +
               std::to_string(h) + R"(, "fillAmount": )" + std::to_string(fill) + "}}]}";
    };
    const std::string button =
        R"({"name": "Go", "transform": {"position": [-450, -250, 0], "rotation": [0, 0, 0],
          "scale": [1, 1, 1]}, "components": [{"type": "Button", "fields": {"color": )" +
        tint + R"(, "width": 400, "height": 160}}]})";
    return desktoptest::writeScene("cover", R"({"box": {"primitive": "box"}})",
                                   "[" + desktoptest::glowingWallView() + R"(,
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                       image("Panel", "panel", -450, 150, 600, 300, 1) + ", " +
                                       image("Bar", "bar", 450, 150, 500, 200, 0.5f) + ", " + button + ", " +
                                       image("Odd", "panel", 451, -251, 333, 177, 1) + R"(]}
])",
                                   R"({"panel": {"shape": "rounded", "color": "#203040"},
        "bar": {"shape": "rect", "color": "#e0e040"}})");
}

std::optional<desktop::RgbaImage> shot(const std::string& alpha, WindowRun& run) {
    std::filesystem::path dir = writeScene(alpha);
    auto image = WindowRun::screenshot({"--scenes", (dir / "scenes.txt").string()}, 0.3, &run);
    std::filesystem::remove_all(dir);
    return image;
}

// Opaque widgets hide the view beneath them, so the renderer leaves it undrawn there; widgets a shade
// short of opaque do not, and the view is drawn whole. Every pixel must come out the same both ways:
// the rounded corners, the unfilled half of the bar and the soft edges all show the wall, never the
// backdrop the view was left at.
TEST(UiCover, TheViewLeftUndrawnUnderOpaqueWidgetsShowsNowhere) {
    WindowRun coveredRun, wholeRun;
    auto covered = shot("1", coveredRun);
    auto whole = shot("0.999", wholeRun);
    ASSERT_TRUE(covered) << coveredRun.output;
    ASSERT_TRUE(whole) << wholeRun.output;
    ASSERT_EQ(covered->width, whole->width);

    // Canvas (x, y) lands at (640 + x * 2/3, 360 - y * 2/3) in the 1280x720 window.
    const Rgb wall{230, 26, 26}, panel{32, 48, 64};
    EXPECT_LT(distance(pixel(*covered, 340, 260), panel), 8) << "the rounded panel's middle";
    EXPECT_LT(distance(pixel(*covered, 142, 162), wall), 12) << "the wall, inside the panel's rounded corner";
    EXPECT_LT(distance(pixel(*covered, 1050, 260), wall), 12) << "the wall, past the bar's filled half";

    int worst = 0, worstX = 0, worstY = 0;
    for (int y = 0; y < covered->height; ++y) {
        for (int x = 0; x < covered->width; ++x) {
            Rgb a = pixel(*covered, x, y), b = pixel(*whole, x, y);
            int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d <= worst) continue;
            worst = d;
            worstX = x;
            worstY = y;
        }
    }
    EXPECT_LE(worst, 2) << "at (" << worstX << ", " << worstY << ")";
}

}  // namespace
