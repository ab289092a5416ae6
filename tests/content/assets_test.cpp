#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "desktop/audio/tone_synth.h"
#include "desktop/render/mesh_data.h"
#include "desktop/render/sprite_look.h"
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

TEST_F(ContentAssets, EveryMeshIsAPrimitive) {
    for (const auto& [name, mesh] : catalog.all(AssetKind::Mesh))
        EXPECT_TRUE(desktop::MeshData::primitive(property(mesh, "primitive"))) << name;
}

}  // namespace
}  // namespace contenttest
