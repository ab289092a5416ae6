/*
 * Turns inline vertices and triangle indices into a Bullet triangle mesh. The input is checked
 * first, then copied at the object's scale into members that the Bullet mesh points into.
 */
#include "platform/engine/physics/mesh_collider.h"

#include <type_traits>

#include "platform/engine/physics/physics_bullet.h"
#include "platform/engine/physics/physics_shape_checks.h"

namespace engine {

static_assert(std::is_same_v<btScalar, float>, "the mesh copy is laid out for single-precision Bullet");

// Defined here, where Bullet's mesh type is complete; the header only declares it, and the
// unique_ptr needs it whole to delete it.
MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale, std::string& error) {
    if (triangles.empty() || triangles.size() % 3 != 0) {
        error = "a mesh collider needs triangles as three vertex indices each, got " +
                std::to_string(triangles.size()) + " indices";
        return nullptr;
    }
    // Bullet follows the indices unchecked, so one out of range would read outside the vertex
    // copy.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] < 0 || static_cast<std::size_t>(triangles[i]) >= vertices.size()) {
            error = "mesh collider triangle index " + std::to_string(i) + " is " +
                    std::to_string(triangles[i]) + ", but there are " + std::to_string(vertices.size()) +
                    " vertices";
            return nullptr;
        }
    }
    // Refilling these arrays invalidates what an earlier shape reads, so that shape must be out of
    // use by now.
    scaledVertices_.clear();
    scaledVertices_.reserve(vertices.size() * 3);
    for (Vec3 v : vertices) {
        Vec3 p = v.scaled(scale);
        if (!finite(p)) {
            error = "a mesh collider vertex is not a finite number";
            return nullptr;
        }
        scaledVertices_.insert(scaledVertices_.end(), {p.x, p.y, p.z});
    }
    // Bullet keeps the pointer, so it gets a copy that later edits to `triangles` cannot move.
    indices_ = triangles;
    // The scale is baked into the copy, so mirrored and squashed meshes need no scaled shape.
    mesh_ = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices.size()), scaledVertices_.data(), static_cast<int>(3 * sizeof(float)));
    return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace engine
