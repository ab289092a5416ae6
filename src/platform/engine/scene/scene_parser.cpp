/*
 * Turns scene text into a ParsedScene in two passes. TreeReader first walks the JSON recursively
 * and fills a flat object list in which a parent stands ahead of its children, collecting ids on
 * the way. Component fields are checked after that, when the whole id table is known. A failure at
 * either pass ends the parse with a null result and one message that starts with the source.
 * Component entries point into the JSON document owned by the same ParsedScene, so they are valid
 * only as long as it lives.
 */
#include "platform/engine/scene/scene_parser.h"

#include "platform/engine/core/data_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/engine/core/type_registry.h"
#include "platform/engine/scene/field_value_reader.h"
#include "platform/engine/scene/scene_parse_tree.h"

namespace engine {

using nlohmann::json;

namespace {

// Walks the document depth first, filling the scene's object list; stops at the first error.
class TreeReader {
  public:
    explicit TreeReader(ParsedScene& scene) : scene_(scene) {}

    // Content nests a few levels; the limit keeps a hostile file from recursing through the stack.
    static constexpr int kDeepestNesting = 64;

    // Reads one list of siblings; depth is 0 for the top list. Depth 64 still passes and 65 fails,
    // even for an empty children array, since the test comes before the loop. The top list has no
    // path, so its errors are labelled "objects".
    bool readObjects(const json& list, int parent, const std::string& parentPath, int depth) {
        if (!list.is_array())
            return fail(parentPath.empty() ? "objects" : parentPath, "children must be an array");
        if (depth > kDeepestNesting) {
            return fail(parentPath,
                        "children nest deeper than " + std::to_string(kDeepestNesting) + " levels");
        }
        for (const auto& entry : list) {
            if (!readObject(entry, parent, parentPath, depth)) return false;
        }
        return true;
    }

    const std::string& error() const { return error_; }

  private:
    bool fail(const std::string& where, const std::string& what) {
        error_ = where + ": " + what;
        return false;
    }

    // Checks the whole array before writing, so `out` keeps its old value when the array is
    // rejected.
    static bool vector(const json& v, Vec3& out) {
        if (!v.is_array() || v.size() != 3) return false;
        for (const auto& n : v) {
            if (!FieldValueReader::isFloat(n)) return false;
        }
        out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
        return true;
    }

    bool readTransform(const json& t, ObjectEntry& entry) {
        if (!t.is_object()) return fail(entry.path, "transform must be an object");
        // Keys left out keep the ObjectEntry defaults, so a transform with only a position still
        // has a scale of one.
        for (const auto& [key, value] : t.items()) {
            Vec3* target = key == "position"   ? &entry.position
                           : key == "rotation" ? &entry.rotation
                           : key == "scale"    ? &entry.scale
                                               : nullptr;
            if (!target) return fail(entry.path, "transform." + key + ": unknown field");
            if (!vector(value, *target)) return fail(entry.path, "transform." + key + ": expected [x, y, z]");
        }
        return true;
    }

    bool readComponent(const json& c, ObjectEntry& entry) {
        // The contains test has to come before the lookup: operator[] on a const json requires the
        // key to exist.
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            return fail(entry.path, "each component needs a \"type\"");
        }
        std::string typeName = c["type"].get<std::string>();
        ComponentEntry component;
        component.type = TypeRegistry::instance().find(typeName);
        if (!component.type) return fail(entry.path, typeName + ": unknown component type");
        // A type can be registered and still have no create function; that ends the load here,
        // before an object has been made.
        if (!component.type->create) return fail(entry.path, typeName + ": cannot be created from data");
        for (const auto& [key, value] : c.items()) {
            if (key == "type") continue;
            if (key == "enabled") {
                if (!value.is_boolean())
                    return fail(entry.path, typeName + ".enabled: expected true or false");
                component.enabled = value.get<bool>();
            } else if (key == "fields") {
                // Points at the element inside the document instead of copying it, so the document
                // must not be modified once the tree has been read.
                component.fields = &value;
            } else {
                return fail(entry.path, typeName + ": unknown key " + key + " (fields go under \"fields\")");
            }
        }
        // The order matters: SceneBuilder::assignFields pairs this list with the built object's
        // components by position.
        entry.components.push_back(component);
        return true;
    }

    // Appends the object to the flat list, then its subtree. A root Car with a child Wheel gives
    // index 0, path "Car", parent -1, then index 1, path "Car/Wheel", parent 0. Siblings may share
    // a name, so a path does not identify one object for certain.
    bool readObject(const json& o, int parent, const std::string& parentPath, int depth) {
        if (!o.is_object())
            return fail(parentPath.empty() ? "objects" : parentPath, "each object must be a JSON object");
        if (!o.contains("name") || !o["name"].is_string()) {
            return fail(parentPath.empty() ? "objects" : parentPath, "an object needs a \"name\"");
        }
        ObjectEntry entry;
        entry.name = o["name"].get<std::string>();
        entry.parent = parent;
        entry.path = parentPath.empty() ? entry.name : parentPath + "/" + entry.name;
        const json* children = nullptr;
        // nlohmann::json keeps its keys sorted, so this runs in alphabetical order, not file
        // order: when both "active" and "tag" are wrong, "active" is the one reported.
        for (const auto& [key, value] : o.items()) {
            if (key == "name") continue;
            if (key == "tag") {
                if (!value.is_string()) return fail(entry.path, "tag: expected a text");
                entry.tag = value.get<std::string>();
            } else if (key == "active") {
                if (!value.is_boolean()) return fail(entry.path, "active: expected true or false");
                entry.active = value.get<bool>();
            } else if (key == "id") {
                if (!value.is_string() || value.get<std::string>().empty())
                    return fail(entry.path, "id: expected a text");
                // The object is not in the list yet, so the current size is the index it will get;
                // its children are read only after the push and cannot shift it. emplace leaves an
                // id already present alone and says so through `fresh`.
                auto [it, fresh] =
                    scene_.ids.emplace(value.get<std::string>(), static_cast<int>(scene_.objects.size()));
                if (!fresh) return fail(entry.path, "id " + value.get<std::string>() + " is used twice");
            } else if (key == "transform") {
                if (!readTransform(value, entry)) return false;
            } else if (key == "components") {
                if (!value.is_array()) return fail(entry.path, "components must be an array");
                for (const auto& c : value) {
                    if (!readComponent(c, entry)) return false;
                }
            } else if (key == "children") {
                children = &value;
            } else {
                return fail(entry.path, key + ": unknown field");
            }
        }
        int index = static_cast<int>(scene_.objects.size());
        // Copied because `entry` is moved from on the next line and the children still need the
        // path.
        std::string path = entry.path;
        scene_.objects.push_back(std::move(entry));
        return !children || readObjects(*children, index, path, depth + 1);
    }

    ParsedScene& scene_;
    std::string error_;
};

}  // namespace

std::string oneLineError(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up could be negative,
        // count as below 0x20 and be escaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            // The escape takes six characters and a terminator, seven bytes in all.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            line += escaped;
        } else {
            line += c;
        }
    }
    return line;
}

// `error` must not be null: it is written without a check on failure and left alone on success.
std::shared_ptr<const ParsedScene> SceneParser::parse(std::string_view text, const std::string& source,
                                                      std::string* error) const {
    auto scene = std::make_shared<ParsedScene>();
    scene->source = source;
    if (!DataFile::nestingWithin(text)) {
        *error = oneLineError(source + ": nests deeper than " + std::to_string(DataFile::kNestingLimit) +
                              " arrays and objects");
        return nullptr;
    }
    try {
        scene->document = json::parse(text);
    } catch (const json::exception& e) {  // Numbers beyond a double come as out_of_range, not parse_error.
        *error = oneLineError(source + ": malformed JSON: " + e.what());
        return nullptr;
    }
    const json& doc = scene->document;
    if (!doc.is_object() || !doc.contains("objects")) {
        *error = source + ": a scene is a JSON object with an \"objects\" array";
        return nullptr;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "objects") {
            *error = oneLineError(source + ": " + key + ": unknown field");
            return nullptr;
        }
    }
    TreeReader tree(*scene);
    if (!tree.readObjects(doc["objects"], -1, "", 0)) {
        *error = oneLineError(source + ": " + tree.error());
        return nullptr;
    }
    // Values last: references need every id of the file.
    FieldValueReader values(*scene, assets_, nullptr);
    for (const ObjectEntry& object : scene->objects) {
        for (const ComponentEntry& c : object.components) {
            std::string problem;
            // No object exists yet, so the reader gets a null component; assignFields in
            // SceneBuilder runs the same call again with the built ones. A component without
            // "fields" is skipped.
            if (c.fields && !values.readComponentFields(*c.type, *c.fields, nullptr, problem)) {
                *error = oneLineError(source + ": " + object.path + ": " + problem);
                return nullptr;
            }
        }
    }
    return scene;
}

std::shared_ptr<const ParsedScene> SceneParser::parseFile(const std::filesystem::path& file,
                                                          std::string* error) const {
    std::string why;
    const auto text = DataFile::read(file, DataFile::kContentLimit, &why);
    if (!text) {
        *error = oneLineError(file.string() + ": cannot be read (" + why + ")");
        return nullptr;
    }
    // The path serves as the source, so parse errors name the file just as the read error above
    // does.
    return parse(*text, file.string(), error);
}

}  // namespace engine
