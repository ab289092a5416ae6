#include <gtest/gtest.h>

#include <filesystem>

#include "desktop/player/window_run.h"
#include "desktop/render/model_scene.h"

namespace {

using desktoptest::distance;
using desktoptest::pixel;
using desktoptest::Rgb;
using desktoptest::WindowRun;

// A box dropped from 20 m over a wide floor, in a low sun from the right: its shadow runs along the
// floor towards it as it falls, far faster than anything in the town moves, while the floor itself
// holds still and is kept in the sun's map.
std::filesystem::path writeFall() {
    return desktoptest::writeScene("fall", R"({"box": {"primitive": "box"}})", R"([
  {"name": "Camera", "transform": {"position": [-8, 9, -16], "rotation": [30, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "farClip": 200}}]},
  {"name": "Sun", "transform": {"position": [0, 0, 0], "rotation": [45, -90, 0], "scale": [1, 1, 1]},
   "components": [{"type": "Light", "fields": {"color": [1, 1, 1], "intensity": 1, "shadows": true}}]},
  {"name": "Look", "components": [{"type": "RenderSettings", "fields": {"fogStart": 150, "fogEnd": 200}}]},
  {"name": "Floor", "transform": {"position": [-10, -0.5, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "size": [40, 1, 24],
     "color": [0.8, 0.8, 0.8, 1]}}]},
  {"name": "Box", "transform": {"position": [0, 20, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "size": [2, 2, 2],
     "color": [0.9, 0.2, 0.2, 1]}},
     {"type": "BoxCollider", "fields": {"size": [2, 2, 2]}},
     {"type": "RigidBody", "fields": {"mass": 1}}]}
])");
}

TEST(MovingShadows, AFallingCastersShadowLeavesNoTrailWhereItWas) {
    std::filesystem::path dir = writeFall();
    WindowRun run;
    auto shot = WindowRun::screenshot({"--scenes", (dir / "scenes.txt").string()}, 1.7, &run);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(shot) << run.output;
    const Rgb floor = pixel(*shot, 400, 550);
    EXPECT_GT(distance(pixel(*shot, 720, 355), floor), 100) << "the shadow where the box is now";
    // Where the shadow lay a second earlier, and on its way since.
    for (int x : {400, 480, 560})
        EXPECT_LT(distance(pixel(*shot, x, 352), floor), 6) << "the floor at x = " << x;
}

}  // namespace
