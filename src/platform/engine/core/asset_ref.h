#pragma once

#include <string>

namespace engine {

enum class AssetKind { Sprite, AudioClip, Mesh, Template };

// A named asset from content (a sprite, clip, mesh or template). Scene data refers to assets by name;
// the asset catalogue resolves the name when the asset is drawn, played or instantiated.
template <AssetKind K>
struct AssetRef {
    std::string name;

    bool empty() const { return name.empty(); }
    bool operator==(const AssetRef&) const = default;
};

using SpriteRef = AssetRef<AssetKind::Sprite>;
using AudioClipRef = AssetRef<AssetKind::AudioClip>;
using MeshRef = AssetRef<AssetKind::Mesh>;
using TemplateRef = AssetRef<AssetKind::Template>;

}  // namespace engine
