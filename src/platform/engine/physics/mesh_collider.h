#pragma once

#include <memory>
#include <vector>

#include "platform/engine/physics/collider.h"

class btTriangleIndexVertexArray;

namespace engine {

// A fixed triangle mesh (roads, kerbs) given inline: vertices in the object's space and three vertex
// indices per triangle. It is meant for static scenery; as part of a moving body it only meets convex
// shapes, never another mesh.
class MeshCollider : public Collider {
  public:
    MeshCollider();
    ~MeshCollider() override;

    static void describe(TypeBuilder<MeshCollider>& t) {
        t.name("MeshCollider");
        describeTrigger(t);
        t.field("vertices", &MeshCollider::vertices).field("triangles", &MeshCollider::triangles);
    }

    std::vector<Vec3> vertices;
    std::vector<int> triangles;

  protected:
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale, std::string& error) override;

  private:
    // What the Bullet mesh reads from; it must outlive the shape made over it.
    std::vector<float> scaledVertices_;
    std::vector<int> indices_;
    std::unique_ptr<btTriangleIndexVertexArray> mesh_;
};

}  // namespace engine
