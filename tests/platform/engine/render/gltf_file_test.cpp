#include "platform/engine/render/gltf_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "vec3_expect.h"

namespace {

using engine::GltfFile;
using engine::ModelData;
using engine::Quat;
using engine::Vec3;

class GltfFileTest : public ::testing::Test {
  protected:
    GltfFileTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("gltf-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder);
    }
    ~GltfFileTest() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
};

// A quad, wound as every mesh we draw (the cross product of its first two edges points into it).
ModelData::Primitive quad(float x, int material) {
    ModelData::Primitive p;
    p.material = material;
    p.vertices = {{{x, 0, 0}, {0, 0, -1}, 0, 0},
                  {{x + 1, 0, 0}, {0, 0, -1}, 1, 0},
                  {{x + 1, 1, 0}, {0, 0, -1}, 1, 1},
                  {{x, 1, 0}, {0, 0, -1}, 0, 1}};
    p.indices = {0, 1, 2, 0, 2, 3};
    return p;
}

// Two nodes, the second a child turned and moved; one mesh of two primitives with a textured, masked,
// normal-mapped material and a glowing one, the second with colours of its own at its vertices.
ModelData sample() {
    ModelData m;
    m.textures = {{"atlas.png", {}, "image/png", {}}, {"atlas_normal.png", {}, "image/png", {}}};
    ModelData::Material paint;
    paint.name = "paint";
    paint.baseColor = {0.8f, 0.2f, 0.1f, 1};
    paint.baseColorTexture = 0;
    paint.normalTexture = 1;
    paint.alphaMode = ModelData::AlphaMode::Mask;
    paint.alphaCutoff = 0.4f;
    paint.doubleSided = true;
    ModelData::Material lamp;
    lamp.name = "lamp";
    lamp.emissive = {1, 0.9f, 0.6f};
    m.materials = {paint, lamp};
    ModelData::Primitive coloured = quad(2, 1);
    for (auto& v : coloured.vertices)
        v.color = {0.25f, 0.5f, 0.75f, 1};
    coloured.vertices[2].color = {1, 0, 0.5f, 0.5f};
    m.meshes.push_back({"body", {quad(0, 0), coloured}});
    m.nodes.push_back({"Root", {1, 2, 3}, Quat::identity(), Vec3::one(), 0, {1}});
    m.nodes.push_back({"Door", {0.5f, 0, 4}, Quat::euler(0, 30, 0), {1, 2, 1}, 0, {}});
    m.roots = {0};
    return m;
}

TEST_F(GltfFileTest, WhatIsWrittenReadsBackTheSame) {
    ModelData written = sample();
    std::string error;
    ASSERT_TRUE(GltfFile::write(folder / "model.glb", written, &error)) << error;
    auto read = GltfFile::read(folder / "model.glb", &error);
    ASSERT_TRUE(read) << error;

    ASSERT_EQ(read->meshes.size(), 1u);
    ASSERT_EQ(read->meshes[0].primitives.size(), 2u);
    EXPECT_EQ(read->vertexCount(), written.vertexCount());
    EXPECT_EQ(read->triangleCount(), written.triangleCount());
    for (std::size_t p = 0; p < 2; ++p) {
        const auto& a = written.meshes[0].primitives[p];
        const auto& b = read->meshes[0].primitives[p];
        EXPECT_EQ(b.material, a.material);
        EXPECT_EQ(b.indices, a.indices);
        for (std::size_t v = 0; v < a.vertices.size(); ++v) {
            testsupport::expectNear(b.vertices[v].position, a.vertices[v].position, 1e-6f);
            testsupport::expectNear(b.vertices[v].normal, a.vertices[v].normal, 1e-6f);
            EXPECT_FLOAT_EQ(b.vertices[v].u, a.vertices[v].u);
            EXPECT_FLOAT_EQ(b.vertices[v].v, a.vertices[v].v);
            EXPECT_EQ(b.vertices[v].color, a.vertices[v].color) << "primitive " << p << " vertex " << v;
        }
    }
    EXPECT_EQ(read->materials, written.materials);
    ASSERT_EQ(read->textures.size(), 2u);
    EXPECT_EQ(read->textures[0].uri, "atlas.png");
    EXPECT_EQ(read->textures[0].file, folder / "atlas.png");
    ASSERT_EQ(read->nodes.size(), 2u);
    EXPECT_EQ(read->nodes[1].name, "Door");
    testsupport::expectNear(read->nodes[1].translation, Vec3{0.5f, 0, 4}, 1e-6f);
    testsupport::expectNear(read->nodes[1].rotation * Vec3::forward(),
                            Quat::euler(0, 30, 0) * Vec3::forward(), 1e-6f);
    testsupport::expectNear(read->nodes[1].scale, Vec3{1, 2, 1}, 1e-6f);
    EXPECT_EQ(read->roots, std::vector<int>{0});
}

// A file in glTF's own axes: +x of the file is our -x, and a triangle wound anticlockwise seen from
// its front (glTF's rule) has our inward cross product.
TEST_F(GltfFileTest, ReadsGltfAxesAsOurs) {
    ModelData m;
    m.meshes.push_back({"tri", {quad(0, -1)}});
    m.nodes.push_back({"n", {}, Quat::identity(), Vec3::one(), 0, {}});
    m.roots = {0};
    std::string error;
    ASSERT_TRUE(GltfFile::write(folder / "axes.glb", m, &error)) << error;
    std::ifstream in(folder / "axes.glb", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The JSON chunk carries the position bounds in the file's axes: x from -1 to 0.
    EXPECT_NE(bytes.find("\"max\":[-0.0,1.0,0.0]"), std::string::npos) << bytes.substr(20, 400);
    EXPECT_NE(bytes.find("\"min\":[-1.0,0.0,0.0]"), std::string::npos);
}

TEST_F(GltfFileTest, FlattenedPlacesPartsByTheNodesBelowTheirRoot) {
    ModelData m = sample();
    ModelData whole = m.flattened();
    ASSERT_EQ(whole.meshes[0].primitives.size(), 2u);  // One per material.
    EXPECT_EQ(whole.vertexCount(), 2 * m.vertexCount());
    // The root's own move applies to the whole model...
    testsupport::expectNear(whole.meshes[0].primitives[0].vertices[0].position, Vec3{1, 2, 3}, 1e-5f);
    // ...but not when the root is the part asked for: the door sits where its scene object puts it.
    ModelData door = m.flattened(m.findNode("Door"));
    EXPECT_EQ(door.vertexCount(), m.vertexCount());
    testsupport::expectNear(door.meshes[0].primitives[0].vertices[1].position, Vec3{1, 0, 0}, 1e-5f);
    EXPECT_FALSE(m.findNode("Wheel"));
}

TEST_F(GltfFileTest, AFileThatCannotBeReadIsOneLineNamingItAndTheReason) {
    std::ofstream(folder / "junk.glb") << "not a model at all";
    ModelData empty;
    empty.nodes.push_back({"n", {}, Quat::identity(), Vec3::one(), -1, {}});
    empty.roots = {0};
    std::string error;
    ASSERT_TRUE(GltfFile::write(folder / "empty.glb", empty, &error)) << error;
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    for (const Case& c : {Case{folder / "missing.glb", ""}, Case{folder / "junk.glb", ""},
                          Case{folder / "empty.glb", "holds no triangles"}}) {
        error.clear();
        EXPECT_FALSE(GltfFile::read(c.file, &error));
        EXPECT_EQ(error.rfind(c.file.string() + ": ", 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
