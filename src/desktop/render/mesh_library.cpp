#include "desktop/render/mesh_library.h"

#include "platform/engine/scene/asset_catalog.h"

namespace desktop {

const GpuMesh* MeshLibrary::find(const engine::MeshRef& mesh) {
    if (mesh.empty()) return nullptr;
    auto it = meshes_.find(mesh.name);
    if (it == meshes_.end()) it = meshes_.emplace(mesh.name, load(mesh.name)).first;
    return it->second.get();
}

std::unique_ptr<GpuMesh> MeshLibrary::load(const std::string& name) {
    const auto* asset = catalog_.find(engine::AssetKind::Mesh, name);
    std::string shape = name;
    if (asset) {
        auto primitive = asset->properties.find("primitive");
        if (primitive == asset->properties.end()) {
            problems_.report("mesh '" + name + "' names no primitive" +
                             (asset->file.empty() ? std::string()
                                                  : " (its file " + asset->file.string() +
                                                        " is not a format the player draws)") +
                             "; not drawn");
            return nullptr;
        }
        shape = primitive->second;
    }
    auto data = MeshData::primitive(shape);
    if (!data) {
        problems_.report("mesh '" + name + "': '" + shape +
                         "' is not a primitive (box, sphere, cylinder, plane, capsule); not drawn");
        return nullptr;
    }
    return std::make_unique<GpuMesh>(*data);
}

}  // namespace desktop
