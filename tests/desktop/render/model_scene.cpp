/*
 * Writes small scenes to disk for the window tests to play. writeScene lays out the folder, and
 * writeModelScene builds on it by adding a model file. The JSON arguments are pasted in as they
 * come, so callers must pass well-formed text.
 */
#include "desktop/render/model_scene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <utility>

#include "platform/engine/render/gltf_file.h"

namespace desktoptest {

void addSquare(engine::ModelData::Primitive& p, float x0, float y0, float x1, float y1, float z,
               engine::Color colour) {
    // Indices count from the vertices already there: a second square in the same primitive uses 4,
    // 5, 6 and 4, 6, 7.
    auto base = static_cast<std::uint32_t>(p.vertices.size());
    // This corner order gives a cross product along +z, against the normal of -z, when x0 < x1 and
    // y0 < y1. That is the same winding rule the built-in shapes follow.
    for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}})
        p.vertices.push_back({{x, y, z}, {0, 0, -1}, 0, 0, colour});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        p.indices.push_back(base + i);
}

std::string glowingWallView() {
    return R"(
  {"name": "Camera", "transform": {"position": [0, 1, -6], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "Camera", "fields": {"fieldOfView": 55, "farClip": 100}}]},
  {"name": "Look", "components": [{"type": "RenderSettings", "fields": {"fogStart": 90, "fogEnd": 100}}]},
  {"name": "Wall", "transform": {"position": [0, 1, 4], "rotation": [0, 0, 0], "scale": [1, 1, 1]},
   "components": [{"type": "MeshRenderer", "fields": {"mesh": "box", "size": [30, 20, 0.2],
     "color": [0.9, 0.1, 0.1, 1], "emissive": true}}]})";
}

std::filesystem::path writeScene(const std::string& name, const std::string& meshes,
                                 const std::string& objects, const std::string& sprites) {
    // The process id keeps parallel test programs apart, and the counter keeps calls within one
    // program apart.
    static std::atomic<int> runs{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("busgame-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(runs++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each unnamed stream closes at the end of its statement, so the files are complete before the
    // folder is handed back.
    std::ofstream(dir / "assets.json") << R"({"meshes": )" << meshes << R"(, "sprites": )" << sprites << "}";
    std::ofstream(dir / "scenes.txt") << name << ".json\n";
    std::ofstream(dir / (name + ".json")) << R"({"objects": )" << objects << "}";
    return dir;
}

std::filesystem::path writeModelScene(const std::string& name, const engine::ModelData& model,
                                      const std::string& meshes, const std::string& objects) {
    std::filesystem::path dir = writeScene(name, meshes, objects);
    std::string error;
    // A failed write fails the test but still returns the folder, so the caller can remove it.
    EXPECT_TRUE(engine::GltfFile::write(dir / (name + ".glb"), model, &error)) << error;
    return dir;
}

}  // namespace desktoptest
