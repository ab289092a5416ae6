#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/render/model_data.h"

namespace engine {

// glTF 2.0 files, binary (.glb) or text (.gltf), in and out. glTF's axes are right-handed with the
// model's front along +z; ours are left-handed, so x is mirrored on the way in and on the way out and
// a model made in a modelling tool faces the same way here. Images stay as the file has them: a uri
// beside the model, or the encoded bytes of one stored inside it.
class GltfFile {
  public:
    // nullopt with one line naming the file and the reason when it cannot be read or holds something
    // we do not draw (no triangles, a sparse or missing accessor, an index out of range).
    static std::optional<ModelData> read(const std::filesystem::path& file, std::string* error);
    // Writes a .glb: one buffer inside the file, textures by their uri. False with a line on error.
    static bool write(const std::filesystem::path& file, const ModelData& model, std::string* error);
};

}  // namespace engine
