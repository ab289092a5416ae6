/*
 * Uploads a mesh's vertices and indices once, then draws the whole index buffer or ranges of it.
 * The constructor also notes whether there are blended and opaque parts, and measures the bounds
 * from the vertices, since the mesh data itself is not kept. Drawing relies on the vertex array,
 * which carries the layout and the index buffer.
 */
#include "desktop/render/gpu_mesh.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace desktop {

namespace {

std::vector<GpuMesh::Part> wholeMesh(const MeshData& data) {
    return {{0, static_cast<GLsizei>(data.indices.size()), {}}};
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data) : GpuMesh(data, wholeMesh(data)) {}

GpuMesh::GpuMesh(const MeshData& data, std::vector<Part> parts)
    : vertexArray_(makeVertexArray()),
      vertices_(makeBuffer()),
      indices_(makeBuffer()),
      indexCount_(static_cast<GLsizei>(data.indices.size())),
      parts_(std::move(parts)) {
    for (const Part& part : parts_)
        (part.material.blended ? blendedParts_ : opaqueParts_) = true;
    using Vertex = MeshData::Vertex;
    glBindVertexArray(vertexArray_.id());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    // The index buffer's binding is stored in the bound vertex array, so this must come after
    // binding the array, and the array must be unbound before another index buffer is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    auto attribute = [](GLuint index, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(index);
        // The offset is passed as a pointer but counts bytes from the start of the vertex buffer
        // bound above.
        glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(kPosition, 3, offsetof(Vertex, position));
    attribute(kNormal, 3, offsetof(Vertex, normal));
    // Two floats are read from u on, and three from r on below, so the fields after them must stay
    // adjacent.
    attribute(kTexCoord, 2, offsetof(Vertex, u));
    attribute(kColor, 3, offsetof(Vertex, r));
    glBindVertexArray(0);

    // The box's middle and the farthest vertex from it: not the smallest sphere, but close for the
    // shapes we draw, and found in two passes.
    if (data.vertices.empty()) return;
    // Starting from a real vertex, not zero, keeps the origin out of the box of a mesh that lies
    // away from it. An empty mesh has already returned, with its radius left at 0.
    engine::Vec3 low = data.vertices.front().position, high = low;
    for (const Vertex& v : data.vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
    }
    // For x from 2 to 6 the centre is 4 and the half extent 2.
    centre_ = (low + high) * 0.5f;
    halfExtent_ = (high - low) * 0.5f;
    for (const Vertex& v : data.vertices)
        radius_ = std::max(radius_, engine::Vec3::distance(v.position, centre_));
}

void GpuMesh::drawOpaque() const {
    bind();
    // Without blended parts one call draws the whole index buffer, whatever the parts' ranges are,
    // and saves a call for each part.
    if (!blendedParts_) {
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
        return;
    }
    for (const Part& part : parts_)
        if (!part.material.blended) drawPart(part);
}

void GpuMesh::bind() const {
    glBindVertexArray(vertexArray_.id());
}

void GpuMesh::drawPart(const Part& part) const {
    // GL wants a byte offset into the index buffer: a part starting at index 300 begins at byte
    // 1200.
    glDrawElements(
        GL_TRIANGLES, part.count, GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(part.first) * sizeof(std::uint32_t)));
}

}  // namespace desktop
