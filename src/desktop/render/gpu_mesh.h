#pragma once

#include <vector>

#include "desktop/render/gl_object.h"
#include "desktop/render/mesh_data.h"
#include "platform/engine/core/color.h"

namespace desktop {

// How one part of a mesh is drawn: its colour (times the renderer's tint), texture, light of its own,
// whether it is cut out where its texture is see-through, and whether it is blended (glass).
struct MeshMaterial {
    engine::Color baseColor = engine::Color::white();
    GLuint texture = 0;     // 0: none. Owned by the mesh library.
    GLuint normalMap = 0;   // 0: none.
    engine::Vec3 emissive;  // Light of its own, times the texture where there is one.
    float alphaCutoff = 0;  // Above 0: fragments with less alpha are left out.
    bool doubleSided = false;
    // Drawn over what lies behind it, after every opaque part, writing no depth and casting no shadow.
    bool blended = false;
};

// A mesh in GL buffers: positions at attribute 0, normals at 1, texture coordinates at 2, colours at 3;
// drawn in parts, one per material, over one index buffer.
class GpuMesh {
  public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kNormal = 1;
    static constexpr GLuint kTexCoord = 2;
    static constexpr GLuint kColor = 3;

    struct Part {
        GLsizei first = 0, count = 0;  // Indices.
        MeshMaterial material;
    };

    // One part of plain white.
    explicit GpuMesh(const MeshData& data);
    GpuMesh(const MeshData& data, std::vector<Part> parts);

    // Every part but the blended ones, for passes that do not look at materials.
    void drawOpaque() const;
    int triangles() const { return static_cast<int>(indexCount_ / 3); }
    void bind() const;
    // With the vertex array bound.
    void drawPart(const Part& part) const;
    const std::vector<Part>& parts() const { return parts_; }
    bool hasOpaqueParts() const { return opaqueParts_; }
    // A sphere around every vertex, in the mesh's own space.
    engine::Vec3 centre() const { return centre_; }
    float radius() const { return radius_; }
    // Half the size of the box around every vertex, along the mesh's own axes.
    engine::Vec3 halfExtent() const { return halfExtent_; }

  private:
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
    std::vector<Part> parts_;
    engine::Vec3 centre_;
    float radius_ = 0;
    engine::Vec3 halfExtent_;
    bool opaqueParts_ = false, blendedParts_ = false;
};

}  // namespace desktop
