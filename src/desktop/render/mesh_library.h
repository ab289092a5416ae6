#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "desktop/render/gpu_mesh.h"
#include "desktop/render/problem_log.h"
#include "platform/engine/core/asset_ref.h"
#include "platform/engine/render/model_data.h"

namespace engine {
class AssetCatalog;
}

namespace desktop {

// Meshes by name, made on first use. A catalogue entry with a model file (.glb or .gltf) is read
// through the platform's glTF reader, the whole model or, when the entry names a "node", that node's
// subtree, in one part per material; textures are PNGs with mipmaps, shared between the meshes that
// name the same file. An entry's "primitive" names a built-in shape; a name with no entry that is
// itself a shape's name ("box", ...) is that shape. Anything that cannot be drawn is reported once, in
// one line naming the mesh, the file and the reason, and not drawn.
class MeshLibrary {
  public:
    MeshLibrary(const engine::AssetCatalog& catalog, ProblemLog& problems)
        : catalog_(catalog), problems_(problems) {}

    // nullptr when the mesh cannot be drawn.
    const GpuMesh* find(const engine::MeshRef& mesh);

  private:
    std::unique_ptr<GpuMesh> load(const std::string& name);
    std::unique_ptr<GpuMesh> loadModel(const std::string& name, const std::filesystem::path& file,
                                       const std::string& node);
    GLuint texture(const std::string& mesh, const engine::ModelData& model, int index);

    const engine::AssetCatalog& catalog_;
    ProblemLog& problems_;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    std::map<std::string, GlTexture, std::less<>> textures_;  // By file, or by model and index inside it.
};

}  // namespace desktop
