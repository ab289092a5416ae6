#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/color.h"
#include "platform/engine/core/quat.h"
#include "platform/engine/core/vec3.h"

namespace engine {

// A model as a model file holds it, in the game's axes (x right, y up, z forward): a tree of nodes,
// the meshes they place, each of one or more primitives with a material, and the textures those name.
// Triangles a-b-c are wound so that (b - a) x (c - a) points into the shape, as every mesh we draw.
struct ModelData {
    struct Vertex {
        Vec3 position;
        Vec3 normal;
        float u = 0, v = 0;  // v runs up the image, from its bottom row.
        // Times the material's colour, so that one primitive can hold faces of many colours.
        Color color = Color::white();
    };
    struct Texture {
        std::string uri;             // As the file names it.
        std::filesystem::path file;  // Where that is on disk; empty when the image is inside the model.
        std::string mimeType;
        std::vector<std::uint8_t> encoded;  // The image's bytes when it is inside the model.
    };
    enum class AlphaMode { Opaque, Mask, Blend };
    struct Material {
        std::string name;
        Color baseColor = Color::white();
        int baseColorTexture = -1;  // Into `textures`.
        int normalTexture = -1;
        Vec3 emissive;  // Light of its own, added unlit.
        AlphaMode alphaMode = AlphaMode::Opaque;
        float alphaCutoff = 0.5f;
        bool doubleSided = false;
        bool operator==(const Material&) const = default;
    };
    struct Primitive {
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        int material = -1;  // -1: the default material, plain white.
    };
    struct Mesh {
        std::string name;
        std::vector<Primitive> primitives;
    };
    struct Node {
        std::string name;
        Vec3 translation;
        Quat rotation;
        Vec3 scale = Vec3::one();
        int mesh = -1;
        std::vector<int> children;
    };

    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<Mesh> meshes;
    std::vector<Material> materials;
    std::vector<Texture> textures;

    // The index of the first node of that name, depth first from the roots; nullopt when none.
    std::optional<int> findNode(std::string_view name) const;
    // Every triangle under `root` (every root when nullopt) in one primitive per material, placed by the
    // nodes below `root` but not by `root`'s own transform, so a part sits where its scene object puts
    // it. The result has one root node and its materials and textures are this model's.
    ModelData flattened(std::optional<int> root = std::nullopt) const;
    std::size_t vertexCount() const;
    std::size_t triangleCount() const;
};

}  // namespace engine
