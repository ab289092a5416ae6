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

// One mesh whose blended part comes first, so that a renderer drawing the parts in order would draw
// the glass before the green board behind it: a blue pane on the right, a white board on the left and
// the green board behind the pane's upper half only.
ModelData glassModel() {
    ModelData model;
    auto material = [&](const char* name, engine::Color colour, ModelData::AlphaMode mode) {
        ModelData::Material m;
        m.name = name;
        m.baseColor = colour;
        m.alphaMode = mode;
        m.doubleSided = true;
        model.materials.push_back(m);
        return static_cast<int>(model.materials.size() - 1);
    };
    ModelData::Primitive pane{{}, {}, material("glass", {0.2f, 0.4f, 1, 0.3f}, ModelData::AlphaMode::Blend)};
    ModelData::Primitive board{{}, {}, material("board", {1, 1, 1, 1}, ModelData::AlphaMode::Opaque)};
    ModelData::Primitive behind{
        {}, {}, material("behind", {0.1f, 0.9f, 0.1f, 1}, ModelData::AlphaMode::Opaque)};
    addSquare(pane, 0, -1, 2, 1, 0);
    addSquare(board, -2, -1, 0, 1, 0);
    addSquare(behind, 0, 0, 2, 1, 1);
    model.meshes.push_back({"Glass Test", {pane, board, behind}});
    model.nodes.push_back({"Glass Test", {}, {}, engine::Vec3::one(), 0, {}});
    model.roots = {0};
    return model;
}

std::filesystem::path writeScene() {
    // The wall and the boards glow at their own colour, so that what the pane lets through is known.
    return desktoptest::writeModelScene("glass", glassModel(), R"({"box": {"primitive": "box"},
        "glass": {"file": "glass.glb", "node": "Glass Test"}})",
                                        "[" + desktoptest::glowingWallView() + R"(,
  {"name": "Glass", "transform": {"position": [0, 1, 0], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "glass", "color": [1, 1, 1, 1],
     "emissive": true}}]}
])");
}

// The pane's colour over `behind`, as "over" blending mixes them at the pane's alpha.
Rgb throughThePane(Rgb behind) {
    const Rgb pane{51, 102, 255};
    auto mix = [](int under, int over) { return static_cast<int>(0.7 * under + 0.3 * over + 0.5); };
    return {mix(behind.r, pane.r), mix(behind.g, pane.g), mix(behind.b, pane.b)};
}

TEST(SeeThroughParts, AGlassPartShowsWhatIsBehindItWhileTheRestOfItsMeshStaysOpaque) {
    std::filesystem::path dir = writeScene();
    WindowRun run;
    auto shot = WindowRun::screenshot({"--scenes", (dir / "scenes.txt").string()}, 0.3, &run);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(shot) << run.output;
    const Rgb wall{230, 26, 26}, green{26, 230, 26}, white{255, 255, 255};
    EXPECT_LT(distance(pixel(*shot, 100, 100), wall), 12) << "the wall, seen past everything";
    EXPECT_LT(distance(pixel(*shot, 525, 360), white), 12) << "the board, opaque beside the glass";
    EXPECT_LT(distance(pixel(*shot, 755, 300), throughThePane(green)), 12)
        << "the green board of the same mesh, seen through the glass in front of it";
    EXPECT_LT(distance(pixel(*shot, 755, 420), throughThePane(wall)), 12)
        << "the wall, seen through the glass";
}

}  // namespace
