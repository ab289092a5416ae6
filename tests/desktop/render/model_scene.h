#pragma once

#include <filesystem>
#include <string>

#include "platform/engine/render/model_data.h"

namespace desktoptest {

// A flat square facing a camera that looks along +z, corners (x0, y0) to (x1, y1) at depth z, its
// vertices of `colour`.
void addSquare(engine::ModelData::Primitive& p, float x0, float y0, float x1, float y1, float z,
               engine::Color colour = engine::Color::white());

// Scene objects, as JSON for a list of them without its brackets: a camera at (0, 1, -6) looking along
// +z with fog only far off, and a wall glowing red (230, 26, 26 on screen) across all it sees, at
// z = 4. The wall is drawn with a mesh named "box".
std::string glowingWallView();

// A fresh folder holding an asset catalogue whose "meshes" and "sprites" tables are `meshes` and
// `sprites` (JSON) and a scene list of one scene whose "objects" are `objects` (JSON): what a window
// run draws with --scenes <folder>/scenes.txt. The caller removes the folder.
std::filesystem::path writeScene(const std::string& name, const std::string& meshes,
                                 const std::string& objects, const std::string& sprites = "{}");

// The same, with `model` as <name>.glb beside them.
std::filesystem::path writeModelScene(const std::string& name, const engine::ModelData& model,
                                      const std::string& meshes, const std::string& objects);

}  // namespace desktoptest
