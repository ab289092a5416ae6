#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/audio/tone_synth.h"
#include "desktop/render/mesh_data.h"
#include "desktop/render/sprite_look.h"
#include "platform/engine/render/gltf_file.h"
#include "platform/engine/scene/asset_catalog.h"

namespace contenttest {
namespace {

using engine::AssetKind;

// Every drawn sprite, made sound and primitive mesh of the content is one the player can make.
class ContentAssets : public ::testing::Test {
  protected:
    ContentAssets() {
        std::string error;
        loaded = catalog.loadFile(std::string(BUS_SOURCE_DIR) + "/content/assets.json", &error);
        EXPECT_TRUE(loaded) << error;
    }

    std::string property(const engine::AssetCatalog::Asset& asset, const std::string& key) {
        auto it = asset.properties.find(key);
        return it == asset.properties.end() ? "" : it->second;
    }

    engine::AssetCatalog catalog;
    bool loaded = false;
};

TEST_F(ContentAssets, EverySpriteIsAShapeThePlayerDraws) {
    ASSERT_FALSE(catalog.all(AssetKind::Sprite).empty());
    for (const auto& [name, sprite] : catalog.all(AssetKind::Sprite)) {
        std::string problem;
        desktop::SpriteLook::from(sprite, &problem);
        EXPECT_EQ(problem, "") << name;
    }
}

TEST_F(ContentAssets, EveryClipIsAToneThePlayerMakes) {
    ASSERT_FALSE(catalog.all(AssetKind::AudioClip).empty());
    for (const auto& [name, clip] : catalog.all(AssetKind::AudioClip)) {
        EXPECT_TRUE(desktop::ToneSynth::parseWave(property(clip, "shape"))) << name;
        EXPECT_GT(std::atof(property(clip, "tone").c_str()), 0) << name;
        EXPECT_GT(clip.length, 0) << name;
    }
}

// A model mesh loads through the platform's glTF reader, its node is there, it has triangles to draw
// and every texture it names is a file beside it.
TEST_F(ContentAssets, EveryMeshIsAPrimitiveOrAModelThePlatformReads) {
    int models = 0;
    for (const auto& [name, mesh] : catalog.all(AssetKind::Mesh)) {
        if (mesh.file.empty()) {
            EXPECT_TRUE(desktop::MeshData::primitive(property(mesh, "primitive"))) << name;
            continue;
        }
        ++models;
        EXPECT_EQ(mesh.file.extension(), ".glb") << name;
        std::string error;
        auto model = engine::GltfFile::read(mesh.file, &error);
        ASSERT_TRUE(model) << name << ": " << error;
        std::optional<int> node;
        if (!property(mesh, "node").empty()) {
            node = model->findNode(property(mesh, "node"));
            ASSERT_TRUE(node) << name << " names node " << property(mesh, "node");
        }
        EXPECT_GT(model->flattened(node).triangleCount(), 0u) << name;
        for (const auto& texture : model->textures)
            EXPECT_TRUE(std::filesystem::is_regular_file(texture.file)) << name << ": " << texture.file;
    }
    EXPECT_GT(models, 40);
}

// One part checked by hand against what the generator builds: the bus door is six boxes (the glass,
// four rubber edges and a chrome rail), 24 vertices each, in three materials, the glass first.
TEST_F(ContentAssets, TheBusDoorReadsBackAsTheGeneratorBuiltIt) {
    const auto* door = catalog.find(AssetKind::Mesh, "bus_door");
    ASSERT_TRUE(door);
    std::string error;
    auto model = engine::GltfFile::read(door->file, &error);
    ASSERT_TRUE(model) << error;
    engine::ModelData part = model->flattened(model->findNode("Door"));
    EXPECT_EQ(part.vertexCount(), 6u * 24u);
    EXPECT_EQ(part.triangleCount(), 6u * 12u);
    const auto& primitives = part.meshes.at(0).primitives;
    ASSERT_EQ(primitives.size(), 3u);
    const auto& glass = part.materials.at(static_cast<std::size_t>(primitives[0].material));
    EXPECT_EQ(glass.name, "door glass");
    EXPECT_NEAR(glass.baseColor.r, 0.2f, 1e-6f);
    EXPECT_NEAR(glass.baseColor.g, 0.28f, 1e-6f);
    EXPECT_NEAR(glass.baseColor.b, 0.34f, 1e-6f);
    EXPECT_EQ(glass.alphaMode, engine::ModelData::AlphaMode::Opaque);
    EXPECT_EQ(primitives[0].vertices.size(), 24u);
}

}  // namespace
}  // namespace contenttest
