/*
 * Generates the built-in shapes as indexed triangles. The round ones come from lathe(), which
 * turns a profile around y and joins neighbouring rings, with disc() closing the cylinder's ends;
 * the flat ones are made of quads. All of them append to a mesh and offset their indices by the
 * vertices already there, so pieces can be put together in one mesh. Each index order here keeps
 * the inward winding that the renderer's front-face rule needs.
 */
#include "desktop/render/mesh_data.h"

#include <cmath>
#include <numbers>
#include <tuple>

namespace desktop {

using engine::Vec3;
using Vertex = MeshData::Vertex;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::uint32_t push(MeshData& mesh, const Vertex& v) {
    mesh.vertices.push_back(v);
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// A surface of revolution around y: `profile(t)` gives (radius, height, normal radius, normal height)
// for t from 0 (bottom) to 1 (top).
template <class Profile>
void lathe(MeshData& mesh, int rows, int segments, Profile profile, float vFrom, float vTo) {
    // Both rows and segments must be at least 1, as they are divisors below.
    auto base = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int row = 0; row <= rows; ++row) {
        float t = static_cast<float>(row) / static_cast<float>(rows);
        auto [radius, height, nr, ny] = profile(t);
        // One vertex more than there are segments: the last lies where the first does but has u =
        // 1 instead of 0, so the texture does not run backwards across the final segment.
        for (int s = 0; s <= segments; ++s) {
            // Angle 0 is at +z and grows towards +x.
            float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            float cx = std::sin(a), cz = std::cos(a);
            mesh.vertices.push_back({{radius * cx, height, radius * cz},
                                     Vec3{nr * cx, ny, nr * cz}.normalized(),
                                     static_cast<float>(s) / static_cast<float>(segments),
                                     vFrom + (vTo - vFrom) * t});
        }
    }
    auto stride = static_cast<std::uint32_t>(segments + 1);
    for (int row = 0; row < rows; ++row) {
        for (int s = 0; s < segments; ++s) {
            std::uint32_t a = base + static_cast<std::uint32_t>(row) * stride + static_cast<std::uint32_t>(s);
            std::uint32_t b = a + 1, c = a + stride, d = c + 1;
            // With b beside a and c above it, a-c-b turns inward. Where a ring shrinks to a pole,
            // one triangle of each pair has practically no area.
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
}

// A fan around its own centre vertex. The rim is not shared with the side of a cylinder, whose
// normals point outward where these point up or down, so the edge stays sharp.
void disc(MeshData& mesh, float height, float radius, bool facingUp, int segments) {
    Vec3 normal = facingUp ? Vec3::up() : -Vec3::up();
    std::uint32_t centre = push(mesh, {{0, height, 0}, normal, 0.5f, 0.5f});
    auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        push(mesh, {{radius * std::sin(a), height, radius * std::cos(a)},
                    normal,
                    0.5f + 0.5f * std::sin(a),
                    0.5f + 0.5f * std::cos(a)});
    }
    for (int s = 0; s < segments; ++s) {
        std::uint32_t a = first + static_cast<std::uint32_t>(s), b = a + 1;
        // The order swaps with the facing, so that the winding goes against the normal in both
        // cases.
        if (facingUp)
            mesh.indices.insert(mesh.indices.end(), {centre, b, a});
        else
            mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    }
}

}  // namespace

// Names must match exactly, including case. The round shapes get their default detail.
std::optional<MeshData> MeshData::primitive(std::string_view name) {
    if (name == "box") return box();
    if (name == "sphere") return sphere();
    if (name == "cylinder") return cylinder();
    if (name == "plane") return plane();
    if (name == "capsule") return capsule();
    return std::nullopt;
}

void MeshData::addTriangle(const Vertex& a, const Vertex& b, const Vertex& c) {
    std::uint32_t ia = push(*this, a), ib = push(*this, b), ic = push(*this, c);
    indices.insert(indices.end(), {ia, ib, ic});
}

// Splits the quad along a-c; the two triangles share those corners, so four vertices serve six
// indices.
void MeshData::addQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    std::uint32_t ia = push(*this, a), ib = push(*this, b), ic = push(*this, c), id = push(*this, d);
    indices.insert(indices.end(), {ia, ib, ic, ia, ic, id});
}

MeshData MeshData::box() {
    MeshData mesh;
    // Each face from its normal n and two in-face axes u and v, with u x v against n.
    struct Face {
        Vec3 n, u, v;
    };
    // Corners are repeated for each face, 24 in all, because every face needs its own normal and
    // texture coordinates.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},   // Back: seen from -z, right is +x.
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},   // Front.
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},    // Right.
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  // Left.
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},    // Top.
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},  // Bottom.
    };
    for (const Face& f : faces) {
        Vec3 c = f.n * 0.5f, u = f.u * 0.5f, v = f.v * 0.5f;
        mesh.addQuad({c - u - v, f.n, 0, 0}, {c + u - v, f.n, 1, 0}, {c + u + v, f.n, 1, 1},
                     {c - u + v, f.n, 0, 1});
    }
    return mesh;
}

MeshData MeshData::sphere(int rings, int segments) {
    MeshData mesh;
    lathe(
        mesh, rings, segments,
        [](float t) {
            float polar = kPi * (1 - t);  // From the bottom pole up.
            float r = std::sin(polar), y = std::cos(polar);
            // On a sphere around the origin the normal is the direction to the point, so the unit
            // radius and height serve for both.
            return std::tuple{0.5f * r, 0.5f * y, r, y};
        },
        0, 1);
    return mesh;
}

MeshData MeshData::cylinder(int segments) {
    MeshData mesh;
    lathe(
        mesh, 1, segments,
        [](float t) {
            return std::tuple{0.5f, t - 0.5f, 1.0f, 0.0f};
        },
        0, 1);
    // The side has an open top and bottom. With the default 20 segments it takes 42 vertices and
    // each cap 22.
    disc(mesh, 0.5f, 0.5f, true, segments);
    disc(mesh, -0.5f, 0.5f, false, segments);
    return mesh;
}

MeshData MeshData::plane() {
    MeshData mesh;
    Vec3 n = Vec3::up();
    mesh.addQuad({{-0.5f, 0, -0.5f}, n, 0, 0}, {{0.5f, 0, -0.5f}, n, 1, 0}, {{0.5f, 0, 0.5f}, n, 1, 1},
                 {{-0.5f, 0, 0.5f}, n, 0, 1});
    return mesh;
}

MeshData MeshData::capsule(int ringsPerCap, int segments) {
    MeshData mesh;
    // The profile runs over the bottom cap, the straight part and the top cap in one lathe, so the
    // seams share vertices.
    int rows = 2 * ringsPerCap + 1;
    // For 5 rings per cap there are 11 rows and the share is 5/11: rows 0 to 5 end at the lower
    // equator, and row 6 starts the upper cap. Zero rings would divide by zero below.
    float capShare = static_cast<float>(ringsPerCap) / static_cast<float>(rows);
    lathe(
        mesh, rows, segments,
        [capShare](float t) {
            if (t <= capShare) {
                float polar = kPi * 0.5f * (1 - t / capShare);  // From the bottom pole to the equator.
                float r = std::cos(polar), y = -std::sin(polar);
                return std::tuple{0.5f * r, -0.5f + 0.5f * y, r, y};
            }
            // Rounding may put the upper equator on either side of this test; both branches give
            // radius 0.5 and height 0.5 there.
            if (t >= 1 - capShare) {
                float polar = kPi * 0.5f * (t - (1 - capShare)) / capShare;  // Equator to the top pole.
                float r = std::cos(polar), y = std::sin(polar);
                return std::tuple{0.5f * r, 0.5f + 0.5f * y, r, y};
            }
            // Runs from 0 to 1 over the single straight row. Texture v follows the row and not the
            // height, so this metre of the capsule gets only 1/11 of the texture at the default
            // detail.
            float straight = (t - capShare) / (1 - 2 * capShare);
            return std::tuple{0.5f, -0.5f + straight, 1.0f, 0.0f};
        },
        0, 1);
    return mesh;
}

}  // namespace desktop
