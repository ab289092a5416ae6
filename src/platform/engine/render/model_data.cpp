/*
 * Walks a model's node tree to find a node by name or to bake a whole subtree into one mesh.
 * flattened() keeps a chain of the nodes above the current one and runs each vertex through it
 * from the innermost node outwards, while faces are gathered into one primitive per material. The
 * counting methods look at the stored meshes alone, so a mesh placed by two nodes counts once
 * there but appears twice in a flattened copy. Child and root indexes are used unchecked and must
 * be in range, and the tree must have no cycles, or the recursion would not end.
 */
#include "platform/engine/render/model_data.h"

#include <cmath>
#include <functional>

namespace engine {

namespace {

Vec3 scaled(Vec3 v, Vec3 s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}

// Normals take the inverse scale so that they stay at right angles to a stretched surface: with
// scale (2, 1, 1), normal (1, 1, 0) becomes (0.5, 1, 0). An axis scaled to nothing gives 0 instead
// of a division by zero.
Vec3 unscaled(Vec3 v, Vec3 s) {
    auto inverse = [](float f) { return std::abs(f) > 1e-12f ? 1 / f : 0.0f; };
    return {v.x * inverse(s.x), v.y * inverse(s.y), v.z * inverse(s.z)};
}

// A node's transform from its own space to its parent's, applied to points and to normals.
struct Step {
    const ModelData::Node* node;
    Vec3 point(Vec3 p) const { return node->rotation * scaled(p, node->scale) + node->translation; }
    Vec3 normal(Vec3 n) const { return node->rotation * unscaled(n, node->scale); }
    // An odd number of negative axes mirrors: (-1, 1, 1) does, (-1, -1, 1) is only a half turn.
    bool mirrors() const { return node->scale.x * node->scale.y * node->scale.z < 0; }
};

}  // namespace

std::optional<int> ModelData::findNode(std::string_view name) const {
    std::function<std::optional<int>(int)> search = [&](int at) -> std::optional<int> {
        // The node is tested before its children, so a parent wins over a descendant of the same
        // name.
        if (nodes[static_cast<std::size_t>(at)].name == name) return at;
        for (int child : nodes[static_cast<std::size_t>(at)].children)
            if (auto found = search(child)) return found;
        return std::nullopt;
    };
    for (int root : roots)
        if (auto found = search(root)) return found;
    return std::nullopt;
}

ModelData ModelData::flattened(std::optional<int> root) const {
    ModelData flat;
    flat.materials = materials;
    flat.textures = textures;
    // The extra slot at the front is for material -1, the default one; -1 as a value means no
    // primitive made yet.
    std::vector<int> slot(materials.size() + 1, -1);  // Material + 1 -> primitive of the result.
    flat.meshes.push_back({"flattened", {}});
    auto& out = flat.meshes.front().primitives;

    std::vector<Step> chain;
    std::function<void(int, bool)> visit = [&](int index, bool applyOwn) {
        const Node& node = nodes[static_cast<std::size_t>(index)];
        // The starting node passes false here: its mesh is still taken, but its own transform
        // stays off the chain.
        if (applyOwn) chain.push_back({&node});
        if (node.mesh >= 0 && node.mesh < static_cast<int>(meshes.size())) {
            bool mirrored = false;
            // Two mirroring nodes on the path cancel out, hence the exclusive or.
            for (const Step& s : chain)
                mirrored ^= s.mirrors();
            for (const Primitive& p : meshes[static_cast<std::size_t>(node.mesh)].primitives) {
                auto& target = slot[static_cast<std::size_t>(p.material + 1)];
                if (target < 0) {
                    target = static_cast<int>(out.size());
                    out.push_back({{}, {}, p.material});
                }
                // Taken only after the push_back above, which may move the primitives.
                Primitive& into = out[static_cast<std::size_t>(target)];
                // Indices count from their own primitive's first vertex. When 4 vertices are
                // already gathered, triangle 0-1-2 becomes 4-5-6.
                auto base = static_cast<std::uint32_t>(into.vertices.size());
                for (Vertex v : p.vertices) {
                    for (auto s = chain.rbegin(); s != chain.rend(); ++s) {
                        v.position = s->point(v.position);
                        v.normal = s->normal(v.normal);
                    }
                    // Scaling changes a normal's length, so it is made unit length once, after the
                    // whole chain.
                    v.normal = v.normal.normalized();
                    into.vertices.push_back(v);
                }
                // One or two indices left over at the end make no triangle and are dropped.
                for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
                    // A mirroring transform turns the winding round; swap two corners to keep it.
                    std::uint32_t a = p.indices[i], b = p.indices[i + 1], c = p.indices[i + 2];
                    if (mirrored) std::swap(b, c);
                    into.indices.insert(into.indices.end(), {base + a, base + b, base + c});
                }
            }
        }
        for (int child : node.children)
            visit(child, true);
        if (applyOwn) chain.pop_back();
    };
    if (root) {
        visit(*root, false);
    } else {
        for (int r : roots)
            visit(r, true);
    }
    flat.nodes.push_back({"flattened", {}, {}, Vec3::one(), 0, {}});
    flat.roots = {0};
    return flat;
}

std::size_t ModelData::vertexCount() const {
    std::size_t count = 0;
    for (const Mesh& m : meshes)
        for (const Primitive& p : m.primitives)
            count += p.vertices.size();
    return count;
}

std::size_t ModelData::triangleCount() const {
    std::size_t count = 0;
    for (const Mesh& m : meshes)
        for (const Primitive& p : m.primitives)
            count += p.indices.size() / 3;
    return count;
}

}  // namespace engine
