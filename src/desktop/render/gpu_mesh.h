#pragma once

#include "desktop/render/gl_object.h"
#include "desktop/render/mesh_data.h"

namespace desktop {

// A mesh in GL buffers: positions at attribute 0, normals at 1, texture coordinates at 2.
class GpuMesh {
  public:
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kNormal = 1;
    static constexpr GLuint kTexCoord = 2;

    explicit GpuMesh(const MeshData& data);

    void draw() const;
    int triangles() const { return static_cast<int>(indexCount_ / 3); }

  private:
    GlVertexArray vertexArray_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
};

}  // namespace desktop
