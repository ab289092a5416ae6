/*
 * Assembles a model from simple solids and flat faces. Textures, materials and nodes are
 * registered first and are known by the index returned; the drawing methods then pass a mesh to
 * shape(), which scales, turns and moves it and appends it to the node's primitive for that
 * material. With paintVertices_ set, plain materials are merged and their colours move into the
 * vertices. model() hands out a tidied copy and leaves the builder as it was, so building can go
 * on afterwards.
 */
#include "model_builder.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace content {

namespace {

engine::Vec3 v3(Vec v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

}  // namespace

// The same uri gives back the same index, so materials can share a texture without adding it
// twice.
int ModelBuilder::texture(const std::string& uri) {
    for (std::size_t t = 0; t < model_.textures.size(); ++t)
        if (model_.textures[t].uri == uri) return static_cast<int>(t);
    model_.textures.push_back({uri, {}, "image/png", {}});
    return static_cast<int>(model_.textures.size() - 1);
}

// The name alone is the key: a second call with a known name returns the first material and
// ignores the other arguments. Different looks therefore need different names.
int ModelBuilder::material(const std::string& name, Rgb colour, int texture, Rgb emissive, bool cutOut) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    engine::ModelData::Material m;
    m.name = name;
    m.baseColor = {static_cast<float>(colour.r), static_cast<float>(colour.g), static_cast<float>(colour.b),
                   1};
    m.baseColorTexture = texture;
    m.emissive = v3({emissive.r, emissive.g, emissive.b});
    if (cutOut) {
        m.alphaMode = engine::ModelData::AlphaMode::Mask;
        m.doubleSided = true;
    }
    model_.materials.push_back(m);
    int index = static_cast<int>(model_.materials.size() - 1);
    materials_.emplace(name, index);
    return index;
}

// Shares its names with material(). The lookup has to come first, because material() would return
// an existing entry of that name and the lines below would then turn it into glass.
int ModelBuilder::glass(const std::string& name, Rgb colour, double opacity) {
    if (auto it = materials_.find(name); it != materials_.end()) return it->second;
    int index = material(name, colour);
    engine::ModelData::Material& m = model_.materials.at(static_cast<std::size_t>(index));
    m.baseColor.a = static_cast<float>(opacity);
    m.alphaMode = engine::ModelData::AlphaMode::Blend;
    m.doubleSided = true;
    return index;
}

// Gives the node an empty mesh of its own, which primitive() fills later. A negative parent makes
// a root; any other must be the index of an existing node.
int ModelBuilder::node(const std::string& name, int parent, Vec at, Vec turnDegrees) {
    int index = static_cast<int>(model_.nodes.size());
    engine::ModelData::Node n;
    n.name = name;
    n.translation = v3(at);
    n.rotation = engine::Quat::euler(v3(turnDegrees));
    n.mesh = static_cast<int>(model_.meshes.size());
    model_.meshes.push_back({name, {}});
    model_.nodes.push_back(n);
    if (parent < 0)
        model_.roots.push_back(index);
    else
        model_.nodes.at(static_cast<std::size_t>(parent)).children.push_back(index);
    return index;
}

// Keeps one primitive per material in a mesh, so shapes of the same material on a node are joined.
// The reference points into a vector that may move when another material is added to that mesh, so
// don't hold it across such a call.
engine::ModelData::Primitive& ModelBuilder::primitive(int node, int material) {
    auto& mesh =
        model_.meshes.at(static_cast<std::size_t>(model_.nodes.at(static_cast<std::size_t>(node)).mesh));
    for (auto& p : mesh.primitives)
        if (p.material == material) return p;
    mesh.primitives.push_back({{}, {}, material});
    return mesh.primitives.back();
}

// Returns the material to draw with and the colour for the vertices. Untextured red and blue both
// become "painted", a white material, with red or blue in the vertices. Textured ones are merged
// per texture, the uri being part of the name. Materials that are see-through, glowing,
// double-sided or normal-mapped keep their own entry and get white vertices.
std::pair<int, engine::Color> ModelBuilder::paintedAs(int material) {
    // A copy and not a reference, because the call to material() below may grow the list and move
    // its entries.
    const engine::ModelData::Material m = model_.materials.at(static_cast<std::size_t>(material));
    bool plain = m.alphaMode == engine::ModelData::AlphaMode::Opaque && m.emissive == engine::Vec3::zero() &&
                 !m.doubleSided && m.normalTexture < 0;
    if (!paintVertices_ || !plain) return {material, engine::Color::white()};
    std::string name = "painted";
    if (m.baseColorTexture >= 0)
        name += " " + model_.textures.at(static_cast<std::size_t>(m.baseColorTexture)).uri;
    return {this->material(name, {1, 1, 1}, m.baseColorTexture), m.baseColor};
}

// Drops materials that no primitive uses and numbers the rest by first use: primitives with
// materials 4, 1, 4 end up with 0, 1, 0. Those with a negative index are left alone.
engine::ModelData ModelBuilder::model() const {
    engine::ModelData out = model_;
    // Old index to new, with -1 for a material not yet met.
    std::vector<int> renumbered(out.materials.size(), -1);
    std::vector<engine::ModelData::Material> used;
    for (auto& mesh : out.meshes) {
        for (auto& p : mesh.primitives) {
            if (p.material < 0) continue;
            int& to = renumbered[static_cast<std::size_t>(p.material)];
            if (to < 0) {
                to = static_cast<int>(used.size());
                used.push_back(out.materials[static_cast<std::size_t>(p.material)]);
            }
            p.material = to;
        }
    }
    out.materials = std::move(used);
    return out;
}

void ModelBuilder::shape(int node, int material, const desktop::MeshData& unit, Vec centre, Vec size,
                         Vec turn, UvRect uv) {
    auto [target, colour] = paintedAs(material);
    engine::ModelData::Primitive& p = primitive(node, target);
    // The unit mesh counts its vertices from zero, so its indices are shifted by the number
    // already in the primitive: with 24 there, index 5 becomes 29. It must be taken before new
    // vertices are added.
    auto base = static_cast<std::uint32_t>(p.vertices.size());
    engine::Quat rotation = engine::Quat::euler(v3(turn));
    engine::Vec3 s = v3(size), c = v3(centre);
    for (const auto& v : unit.vertices) {
        engine::Vec3 at{v.position.x * s.x, v.position.y * s.y, v.position.z * s.z};
        // Normals are divided by the size where positions are multiplied, which keeps them at
        // right angles to a surface stretched unevenly. No component of the size may be zero.
        engine::Vec3 n{v.normal.x / s.x, v.normal.y / s.y, v.normal.z / s.z};
        p.vertices.push_back({rotation * at + c, (rotation * n).normalized(),
                              static_cast<float>(uv.u + v.u * uv.width),
                              static_cast<float>(uv.v + v.v * uv.height), colour});
    }
    for (std::uint32_t i : unit.indices)
        p.indices.push_back(base + i);
}

void ModelBuilder::box(int node, int material, Vec centre, Vec size, Vec turn, UvRect uv) {
    // Built once and reused, since the unit box is the same for each call; cylinders and spheres
    // depend on their segment counts and are made anew.
    static const desktop::MeshData unit = desktop::MeshData::box();
    shape(node, material, unit, centre, size, turn, uv);
}

void ModelBuilder::cylinder(int node, int material, Vec centre, Vec size, Vec turn, int segments, UvRect uv) {
    shape(node, material, desktop::MeshData::cylinder(segments), centre, size, turn, uv);
}

void ModelBuilder::sphere(int node, int material, Vec centre, Vec size, int rings, int segments) {
    shape(node, material, desktop::MeshData::sphere(rings, segments), centre, size, {}, {});
}

namespace {

// `mesh` without the triangles whose corners all face one of `normals`, and without the vertices
// only they used.
desktop::MeshData withoutFaces(const desktop::MeshData& mesh, std::initializer_list<engine::Vec3> normals) {
    // Asks whether a corner's normal is among the listed ones. Corners on a box's edge have a
    // vertex per face, so dropping one face leaves its neighbours whole.
    auto dropped = [&](std::uint32_t i) {
        const engine::Vec3& n = mesh.vertices[i].normal;
        return std::find(normals.begin(), normals.end(), n) != normals.end();
    };
    desktop::MeshData kept;
    // Maps old vertex numbers to new ones, UINT32_MAX meaning not copied yet. A vertex is copied
    // at its first use, so kept triangles go on sharing corners.
    std::vector<std::uint32_t> renumbered(mesh.vertices.size(), UINT32_MAX);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t* corner = &mesh.indices[t];
        if (dropped(corner[0]) && dropped(corner[1]) && dropped(corner[2])) continue;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t& to = renumbered[corner[k]];
            if (to == UINT32_MAX) {
                to = static_cast<std::uint32_t>(kept.vertices.size());
                kept.vertices.push_back(mesh.vertices[corner[k]]);
            }
            kept.indices.push_back(to);
        }
    }
    return kept;
}

}  // namespace

// Leaves just the upward face of the box, enough for a marking lying flat on something else.
void ModelBuilder::decal(int node, int material, Vec centre, Vec size, Vec turn) {
    static const desktop::MeshData unit =
        withoutFaces(desktop::MeshData::box(), {{0, -1, 0}, {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}});
    shape(node, material, unit, centre, size, turn, {});
}

// Leaves out the underside, so it suits boxes whose bottom rests on something and is not seen.
void ModelBuilder::standingBox(int node, int material, Vec centre, Vec size, Vec turn) {
    static const desktop::MeshData unit = withoutFaces(desktop::MeshData::box(), {{0, -1, 0}});
    shape(node, material, unit, centre, size, turn, {});
}

// Leaves out both end caps, so the ends are open.
void ModelBuilder::tube(int node, int material, Vec centre, Vec size, int segments) {
    shape(node, material, withoutFaces(desktop::MeshData::cylinder(segments), {{0, -1, 0}, {0, 1, 0}}),
          centre, size, {}, {});
}

// Leaves the top and the two long sides. The longer of x and z decides which ends are dropped;
// when they are equal the strip counts as running along x.
void ModelBuilder::line(int node, int material, Vec centre, Vec size) {
    static const desktop::MeshData alongX =
        withoutFaces(desktop::MeshData::box(), {{0, -1, 0}, {1, 0, 0}, {-1, 0, 0}});
    static const desktop::MeshData alongZ =
        withoutFaces(desktop::MeshData::box(), {{0, -1, 0}, {0, 0, 1}, {0, 0, -1}});
    shape(node, material, size.x >= size.z ? alongX : alongZ, centre, size, {}, {});
}

// The normal comes from a, b and c, so d must lie in their plane. The texture rectangle is applied
// to the corners here, which is why shape() gets the default one; size 1 and no offset leave the
// positions as given.
void ModelBuilder::quad(int node, int material, Vec a, Vec b, Vec c, Vec d, UvRect uv) {
    engine::Vec3 pa = v3(a), pb = v3(b), pc = v3(c), pd = v3(d);
    // Seen from the front the corners run anticlockwise, which in our left-handed axes makes the
    // edges' cross product point away from the viewer: into the shape.
    engine::Vec3 n = -(pb - pa).cross(pc - pa).normalized();
    float u0 = static_cast<float>(uv.u), v0 = static_cast<float>(uv.v);
    float u1 = static_cast<float>(uv.u + uv.width), v1 = static_cast<float>(uv.v + uv.height);
    desktop::MeshData m;
    m.addQuad({pa, n, u0, v0}, {pb, n, u1, v0}, {pc, n, u1, v1}, {pd, n, u0, v1});
    shape(node, material, m, {}, {1, 1, 1}, {}, {});
}

// Corners run anticlockwise seen from the front, as for quad(), or the normal points the wrong
// way. The texture's bottom corners go to a and b and the middle of its opposite edge to c.
void ModelBuilder::triangle(int node, int material, Vec a, Vec b, Vec c) {
    engine::Vec3 pa = v3(a), pb = v3(b), pc = v3(c);
    engine::Vec3 n = -(pb - pa).cross(pc - pa).normalized();
    desktop::MeshData m;
    m.addTriangle({pa, n, 0, 0}, {pb, n, 1, 0}, {pc, n, 0.5f, 1});
    shape(node, material, m, {}, {1, 1, 1}, {}, {});
}

}  // namespace content
