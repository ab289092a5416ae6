#pragma once

// The parsed and validated form of a scene or template file, shared by the parser (any thread) and
// the builder (main thread). Platform-internal: only the scene loading code includes this header.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/engine/core/vec3.h"

namespace engine {

struct TypeInfo;

struct ComponentEntry {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    const nlohmann::json* fields = nullptr;  // Points into ParsedScene::document.
};

struct ObjectEntry {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    Vec3 position;
    Vec3 rotation;  // Euler degrees.
    Vec3 scale = Vec3::one();
    int parent = -1;  // Index into ParsedScene::objects; parents come before their children.
    std::string path;
    std::vector<ComponentEntry> components;
};

struct ParsedScene {
    std::string source;  // The file name (or label) every error names.
    nlohmann::json document;
    std::vector<ObjectEntry> objects;          // Depth first, in file order.
    std::unordered_map<std::string, int> ids;  // Object id → index into objects.
};

// Names and keys come from the file and may hold line breaks; an error quoting them stays one line.
std::string oneLineError(std::string_view text);

}  // namespace engine
