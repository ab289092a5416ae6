/*
 * Renders one mesh part with differently coloured vertices and checks that the screen shows each
 * vertex colour multiplied by the material's base colour. The model is built in memory and written
 * out with a scene that views it; the player is then run for a screenshot, and one pixel inside
 * each square is compared with the product worked out by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "desktop/player/window_run.h"
#include "desktop/render/model_scene.h"

namespace {

using desktoptest::addSquare;
using desktoptest::distance;
using desktoptest::pixel;
using desktoptest::Rgb;
using desktoptest::WindowRun;
using engine::ModelData;

// One part of one grey material holding a yellow square on the left and a blue one on the right.
ModelData paintedModel() {
    ModelData model;
    ModelData::Material grey;
    grey.name = "grey";
    grey.baseColor = {0.5f, 0.5f, 0.5f, 1};
    model.materials.push_back(grey);
    // Both squares go into this one primitive with material index 0, so a renderer that gave a
    // whole part a single colour would fail.
    ModelData::Primitive part{{}, {}, 0};
    addSquare(part, -2, -1, 0, 1, 0, {1, 1, 0, 1});
    addSquare(part, 0, -1, 2, 1, 0, {0.2f, 0.4f, 1, 1});
    model.meshes.push_back({"Painted", {part}});
    model.nodes.push_back({"Painted", {}, {}, engine::Vec3::one(), 0, {}});
    model.roots = {0};
    return model;
}

std::filesystem::path writeScene() {
    // Unlit, so that the colours on screen are the colours asked for.
    return desktoptest::writeModelScene("painted", paintedModel(),
                                        R"({"painted": {"file": "painted.glb", "node": "Painted"}})", R"([
  {"name": "Camera", "transform": {"position": [0, 0, -6], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "farClip": 100}}]},
  {"name": "Look", "components": [{"type": "RenderSettings", "fields": {"fogStart": 90, "fogEnd": 100}}]},
  {"name": "Painted", "transform": {"position": [0, 0, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "painted", "color": [1, 1, 1, 1],
     "emissive": true}}]}
])");
}

// The samples lie 80 pixels either side of the centre column, 640, where the squares meet. Blue
// (0.2, 0.4, 1) times 0.5 is (0.1, 0.2, 0.5), or about (26, 51, 128) in bytes.
TEST(VertexColours, EachFaceOfOnePartShowsItsVerticesColourTimesTheMaterials) {
    std::filesystem::path dir = writeScene();
    WindowRun run;
    auto shot = WindowRun::screenshot({"--scenes", (dir / "scenes.txt").string()}, 0.3, &run);
    // Removed before the assertion, which returns from the test at once when there is no picture.
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(shot) << run.output;
    EXPECT_LT(distance(pixel(*shot, 560, 360), Rgb{128, 128, 0}), 12) << "the yellow square, times the grey";
    EXPECT_LT(distance(pixel(*shot, 720, 360), Rgb{26, 51, 128}), 12) << "the blue square, times the grey";
}

}  // namespace
