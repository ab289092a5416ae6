/*
 * Reads asset lists from JSON into one map per asset kind and answers lookups by name. loadFile()
 * fetches the text and loadText() parses it, with readEntry() turning each entry into an Asset.
 * Everything goes into a temporary catalogue first and is merged only when the whole text has
 * passed, so a failed load changes nothing.
 */
#include "platform/engine/scene/asset_catalog.h"

#include "platform/engine/core/data_file.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// The section's key decides the kind of its entries. A top-level key that is not in this table
// fails the load.
constexpr std::pair<const char*, AssetKind> kSections[] = {
    {"sprites", AssetKind::Sprite},
    {"clips", AssetKind::AudioClip},
    {"meshes", AssetKind::Mesh},
    {"templates", AssetKind::Template},
};

// In seconds; the limit itself is allowed.
constexpr double kLongestClip = 600;

// Texts lose their quotes and other values keep their JSON form: "red" is held as red, 2 as 2 and
// [1, 2] as [1,2].
std::string propertyText(const json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

bool readEntry(const std::string& name, const json& entry, const std::filesystem::path& folder,
               AssetCatalog::Asset& out, std::string* error) {
    if (!entry.is_object()) {
        *error = "entry " + name + " must be an object";
        return false;
    }
    out.name = name;
    for (const auto& [key, value] : entry.items()) {
        if (key == "file") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                *error = "entry " + name + ": file must be a non-empty text";
                return false;
            }
            // Normalised as text without looking at the disk, so a missing file is not noticed
            // here: folder content and ../art/a.png give art/a.png.
            out.file = (folder / value.get<std::string>()).lexically_normal();
        } else if (key == "length") {
            // Every sample of a clip is made up front; an hour-long one would take all memory.
            if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kLongestClip)) {
                *error = "entry " + name + ": length must be seconds from 0 to " +
                         std::to_string(static_cast<int>(kLongestClip));
                return false;
            }
            out.length = value.get<double>();
        } else {
            // Keys not known here are kept and not refused, so a misspelt "length" ends up as a
            // property.
            out.properties[key] = propertyText(value);
        }
    }
    return true;
}

}  // namespace

bool AssetCatalog::loadFile(const std::filesystem::path& file, std::string* error) {
    std::string why;
    const auto text = DataFile::read(file, DataFile::kSettingsLimit, &why);
    if (!text) {
        *error = file.string() + ": cannot be read (" + why + ")";
        return false;
    }
    return loadText(*text, file, error);
}

bool AssetCatalog::loadText(std::string_view text, const std::filesystem::path& file, std::string* error) {
    // Depth is checked on the raw text, before a document is built, because dumping a nested
    // property later recurses once per level.
    if (!DataFile::nestingWithin(text)) {
        *error = file.string() + ": nests deeper than " + std::to_string(DataFile::kNestingLimit) +
                 " arrays and objects";
        return false;
    }
    // The false makes a syntax error come back as a discarded value where the parser would
    // otherwise throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        *error = file.string() + ": not a JSON object";
        return false;
    }
    AssetCatalog loaded;
    for (const auto& [section, value] : doc.items()) {
        // Captured by name: clang 14 (the fuzz build) cannot capture a structured binding.
        auto it = std::find_if(std::begin(kSections), std::end(kSections),
                               [&name = section](const auto& s) { return name == s.first; });
        if (it == std::end(kSections) || !value.is_object()) {
            *error = file.string() + ": unknown section " + section;
            return false;
        }
        for (const auto& [name, entry] : value.items()) {
            Asset asset;
            std::string message;
            if (!readEntry(name, entry, file.parent_path(), asset, &message)) {
                *error = file.string() + ": " + section + ": " + message;
                return false;
            }
            loaded.add(it->second, std::move(asset));
        }
    }
    // Merges kind by kind: a name already present is replaced and the rest stay, so several files
    // can be loaded one after another. The 4 is the size of byKind_ and must follow the number of
    // kinds.
    for (int k = 0; k < 4; ++k) {
        for (auto& [name, asset] : loaded.byKind_[k])
            byKind_[k][name] = std::move(asset);
    }
    return true;
}

// The asset's own name is its key; a second asset of that kind and name replaces the first.
void AssetCatalog::add(AssetKind kind, Asset asset) {
    std::string name = asset.name;
    byKind_[static_cast<int>(kind)][name] = std::move(asset);
}

// The pointer leads into the map and is good until the entry is removed by clear() or the
// catalogue goes. Adding the same name again changes the asset behind it.
const AssetCatalog::Asset* AssetCatalog::find(AssetKind kind, std::string_view name) const {
    const auto& map = byKind_[static_cast<int>(kind)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

const std::map<std::string, AssetCatalog::Asset, std::less<>>& AssetCatalog::all(AssetKind kind) const {
    return byKind_[static_cast<int>(kind)];
}

void AssetCatalog::clear() {
    for (auto& map : byKind_)
        map.clear();
}

// Words for messages, as in "unknown audio clip horn".
const char* AssetCatalog::kindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::AudioClip:
            return "audio clip";
        case AssetKind::Mesh:
            return "mesh";
        case AssetKind::Template:
            return "template";
    }
    return "asset";
}

}  // namespace engine
