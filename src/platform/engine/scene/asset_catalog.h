#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/asset_ref.h"

namespace engine {

// What content offers by name: sprites, audio clips, meshes and templates, each with its file (if any)
// and free-form properties for whoever draws or plays it. Read from an assets file beside the scene
// list; scene data naming an asset that is not here is an error.
class AssetCatalog {
  public:
    struct Asset {
        std::string name;
        std::filesystem::path file;                     // Absolute; empty when drawn or made from properties.
        double length = 0;                              // Clips: seconds (0 when unknown).
        std::map<std::string, std::string> properties;  // Everything else the asset entry says, as text.
    };

    // Reads {"sprites": {name: {...}}, "clips": {...}, "meshes": {...}, "templates": {name: {"file": ...}}};
    // files are relative to the assets file. False with a message naming the file and entry on error,
    // leaving the catalogue as it was.
    bool loadFile(const std::filesystem::path& file, std::string* error);
    // The same for text said to come from `file`, which names it in errors and anchors relative paths.
    bool loadText(std::string_view text, const std::filesystem::path& file, std::string* error);

    void add(AssetKind kind, Asset asset);
    const Asset* find(AssetKind kind, std::string_view name) const;
    bool contains(AssetKind kind, std::string_view name) const { return find(kind, name) != nullptr; }
    const std::map<std::string, Asset, std::less<>>& all(AssetKind kind) const;
    void clear();

    static const char* kindName(AssetKind kind);

  private:
    std::map<std::string, Asset, std::less<>> byKind_[4];
};

}  // namespace engine
