#pragma once

#include <map>
#include <memory>
#include <string>

#include "desktop/render/gpu_mesh.h"
#include "desktop/render/problem_log.h"
#include "platform/engine/core/asset_ref.h"

namespace engine {
class AssetCatalog;
}

namespace desktop {

// Meshes by name, made on first use: the catalogue entry's "primitive" property names a built-in
// shape; a name with no entry that is itself a shape's name ("box", ...) is that shape. Anything else
// is reported once and not drawn.
class MeshLibrary {
  public:
    MeshLibrary(const engine::AssetCatalog& catalog, ProblemLog& problems)
        : catalog_(catalog), problems_(problems) {}

    // nullptr when the mesh cannot be drawn.
    const GpuMesh* find(const engine::MeshRef& mesh);

  private:
    std::unique_ptr<GpuMesh> load(const std::string& name);

    const engine::AssetCatalog& catalog_;
    ProblemLog& problems_;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
};

}  // namespace desktop
