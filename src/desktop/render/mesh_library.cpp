/*
 * Turns a mesh name into a GPU mesh and keeps the outcome, good or bad, for later calls. find()
 * looks in the cache and otherwise calls load(), which picks between a model file and a built-in
 * shape. loadModel() joins a model's primitives into one vertex and one index list, with a part
 * for each range, and gets its images through texture(), which has a cache of its own. Failures
 * are stored as well, so they are neither retried nor reported again.
 */
#include "desktop/render/mesh_library.h"

#include "desktop/render/png_file.h"
#include "desktop/render/texture_upload.h"
#include "platform/engine/render/gltf_file.h"
#include "platform/engine/scene/asset_catalog.h"

namespace desktop {

namespace {

// The comparison is case-sensitive: a file ending in ".GLB" is not taken as a model, and its entry
// then needs a "primitive".
bool isModelFile(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    return ext == ".glb" || ext == ".gltf";
}

}  // namespace

const GpuMesh* MeshLibrary::find(const engine::MeshRef& mesh) {
    if (mesh.empty()) return nullptr;
    auto it = meshes_.find(mesh.name);
    // A null result is stored too, which is what stops a bad mesh from being loaded again at each
    // draw. The pointer handed out stays valid while the library lives, since entries are not
    // removed.
    if (it == meshes_.end()) it = meshes_.emplace(mesh.name, load(mesh.name)).first;
    return it->second.get();
}

std::unique_ptr<GpuMesh> MeshLibrary::load(const std::string& name) {
    const auto* asset = catalog_.find(engine::AssetKind::Mesh, name);
    // Without a catalogue entry the name itself is tried as a shape; an entry replaces it with its
    // "primitive".
    std::string shape = name;
    if (asset) {
        // A model file wins over a "primitive" in the same entry.
        if (isModelFile(asset->file)) {
            auto node = asset->properties.find("node");
            return loadModel(name, asset->file,
                             node == asset->properties.end() ? std::string() : node->second);
        }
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

std::unique_ptr<GpuMesh> MeshLibrary::loadModel(const std::string& name, const std::filesystem::path& file,
                                                const std::string& node) {
    std::string error;
    auto model = engine::GltfFile::read(file, &error);
    if (!model) {
        problems_.report("mesh '" + name + "': " + error + "; not drawn");
        return nullptr;
    }
    // Left empty for the whole model. A named node that is not found is an error and does not fall
    // back to the whole.
    std::optional<int> root;
    if (!node.empty()) {
        root = model->findNode(node);
        if (!root) {
            problems_.report("mesh '" + name + "': " + file.string() + ": has no node '" + node +
                             "'; not drawn");
            return nullptr;
        }
    }
    engine::ModelData flat = model->flattened(root);
    MeshData data;
    std::vector<GpuMesh::Part> parts;
    // Needs at least one mesh in the flattened model, as front() on an empty container is
    // undefined.
    for (const auto& p : flat.meshes.front().primitives) {
        // Indices in each primitive count from its own first vertex. If 100 vertices are already
        // stored, its index 3 becomes 103.
        auto base = static_cast<std::uint32_t>(data.vertices.size());
        for (const auto& v : p.vertices)
            data.vertices.push_back({v.position, v.normal, v.u, v.v, v.color.r, v.color.g, v.color.b});
        GpuMesh::Part part;
        // Counted in indices, not bytes or vertices, and taken before this primitive's indices are
        // added.
        part.first = static_cast<GLsizei>(data.indices.size());
        part.count = static_cast<GLsizei>(p.indices.size());
        for (std::uint32_t i : p.indices)
            data.indices.push_back(base + i);
        // A negative index means no material, and the part keeps its defaults.
        if (p.material >= 0) {
            const auto& m = flat.materials[static_cast<std::size_t>(p.material)];
            part.material.baseColor = m.baseColor;
            part.material.emissive = m.emissive;
            part.material.doubleSided = m.doubleSided;
            // The cut-off is copied for masked materials only; the others keep the default of the
            // part's material.
            if (m.alphaMode == engine::ModelData::AlphaMode::Mask) part.material.alphaCutoff = m.alphaCutoff;
            part.material.blended = m.alphaMode == engine::ModelData::AlphaMode::Blend;
            part.material.texture = texture(name, flat, m.baseColorTexture);
            part.material.normalMap = texture(name, flat, m.normalTexture);
        }
        // Without indices there is nothing to draw, though the vertices stay in the list.
        if (part.count > 0) parts.push_back(part);
    }
    if (parts.empty()) {
        problems_.report("mesh '" + name + "': " + file.string() + ": node '" + node +
                         "' holds no triangles; not drawn");
        return nullptr;
    }
    return std::make_unique<GpuMesh>(data, std::move(parts));
}

GLuint MeshLibrary::texture(const std::string& mesh, const engine::ModelData& model, int index) {
    // Covers a material without such a texture as well as an index past the end; 0 is GL's name
    // for no texture.
    if (index < 0 || index >= static_cast<int>(model.textures.size())) return 0;
    const auto& t = model.textures[static_cast<std::size_t>(index)];
    // An image inside the model has no path, so its key is the mesh name and index, such as
    // "tree#2". Two meshes made from one model file therefore each upload their own copy of it.
    std::string key = t.file.empty() ? mesh + "#" + std::to_string(index) : t.file.string();
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.id();
    std::string error;
    auto image = t.file.empty() ? PngFile::decode(
                                      t.encoded, "mesh '" + mesh + "' image " + std::to_string(index), &error)
                                : PngFile::read(t.file, &error);
    if (!image) {
        problems_.report("texture of mesh '" + mesh + "': " + error + "; drawn without it");
        // An empty texture marks the failure, so other parts that use this image do not decode it
        // again or repeat the report.
        textures_.emplace(key, GlTexture());
        return 0;
    }
    // The map keeps the texture object and the parts hold only its id, so the entry has to last as
    // long as the meshes drawn with it.
    return textures_.emplace(key, uploadTexture(*image, true)).first->second.id();
}

}  // namespace desktop
