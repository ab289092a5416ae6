#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/engine/core/vec3.h"

namespace desktop {

// Triangles with a position, normal and texture coordinate per vertex. Every triangle a-b-c is wound so
// that (b - a) x (c - a) points into the shape: the renderer's front-face rule rests on that.
struct MeshData {
    struct Vertex {
        engine::Vec3 position;
        engine::Vec3 normal;
        float u = 0, v = 0;
        float r = 1, g = 1, b = 1;  // Times the part's colour.
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    // The built-in shapes, each centred on the origin: "box" (1 m cube), "sphere" (1 m across),
    // "cylinder" (1 m across, 1 m tall, along y), "plane" (1 m square facing up), "capsule" (1 m across,
    // 2 m tall, as a capsule collider's defaults). nullopt for any other name.
    static std::optional<MeshData> primitive(std::string_view name);

    static MeshData box();
    // Detail as the smooth shading needs it at the sizes the town shows them (trees, people, lamps):
    // more would only cost triangles the screen does not show.
    static MeshData sphere(int rings = 12, int segments = 20);
    static MeshData cylinder(int segments = 20);
    static MeshData plane();
    static MeshData capsule(int ringsPerCap = 5, int segments = 20);

    // Adds a quad a-b-c-d, wound as every triangle here.
    void addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
    void addTriangle(const Vertex& a, const Vertex& b, const Vertex& c);
};

}  // namespace desktop
