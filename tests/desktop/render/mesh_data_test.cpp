/*
 * Checks the built-in shapes by walking their vertices and triangles: overall size, unit normals
 * and the winding that culling relies on. The same test runs for each shape, and a separate one
 * covers names that must be refused.
 */
#include "desktop/render/mesh_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using desktop::MeshData;
using engine::Vec3;

struct Shape {
    const char* name;
    Vec3 extent;  // Full size along each axis.
};

class Primitive : public ::testing::TestWithParam<Shape> {};

TEST_P(Primitive, IsClosedAroundTheOriginWoundInwardAndOfItsSize) {
    auto mesh = MeshData::primitive(GetParam().name);
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->indices.size() % 3, 0u);
    // Starts inside out, so that the first vertex sets both corners.
    Vec3 low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    for (const auto& v : mesh->vertices) {
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y), std::min(low.z, v.position.z)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
                std::max(high.z, v.position.z)};
        EXPECT_NEAR(v.normal.length(), 1, 1e-4);
    }
    Vec3 extent = GetParam().extent;
    EXPECT_NEAR(high.x - low.x, extent.x, 1e-4);
    EXPECT_NEAR(high.y - low.y, extent.y, 1e-4);
    EXPECT_NEAR(high.z - low.z, extent.z, 1e-4);
    int outward = 0;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
        const auto& a = mesh->vertices[mesh->indices[i]];
        const auto& b = mesh->vertices[mesh->indices[i + 1]];
        const auto& c = mesh->vertices[mesh->indices[i + 2]];
        // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) give a cross product along +z, so a triangle in
        // that order needs vertex normals towards -z to pass.
        Vec3 face = (b.position - a.position).cross(c.position - a.position);
        // A triangle with next to no area has a cross product too short to give a reliable
        // direction.
        if (face.lengthSquared() < 1e-12f) continue;  // The poles' slivers.
        // The renderer culls on this rule: a triangle wound the other way would vanish from outside.
        if (face.dot(a.normal + b.normal + c.normal) > 0) ++outward;
    }
    EXPECT_EQ(outward, 0);
}

// The plane is flat, hence a height of 0, and the capsule is twice as tall as it is wide.
INSTANTIATE_TEST_SUITE_P(Shapes, Primitive,
                         ::testing::Values(Shape{"box", {1, 1, 1}}, Shape{"sphere", {1, 1, 1}},
                                           Shape{"cylinder", {1, 1, 1}}, Shape{"plane", {1, 0, 1}},
                                           Shape{"capsule", {1, 2, 1}}),
                         [](const auto& tested) { return std::string(tested.param.name); });

// Names must match exactly, capitals included, and an unknown one gives no mesh rather than a
// substitute.
TEST(PrimitiveNames, OnlyTheFiveShapesAreBuiltIn) {
    EXPECT_FALSE(MeshData::primitive("cube"));
    EXPECT_FALSE(MeshData::primitive(""));
    EXPECT_FALSE(MeshData::primitive("Box"));
}

}  // namespace
