/*
 * Sets one field from text by wrapping it as a small JSON object and handing that to
 * FieldValueReader. Fields that hold references are turned away first, so the reader can work with
 * an empty scene.
 */
#include "platform/engine/scene/field_text_reader.h"

#include <nlohmann/json.hpp>

#include "platform/engine/core/component.h"
#include "platform/engine/scene/field_value_reader.h"
#include "platform/engine/scene/scene_parse_tree.h"

namespace engine {

namespace {

using nlohmann::json;

// Looks through arrays and records, so an array of records with one reference among their fields
// is refused as a whole.
bool holdsReferences(const FieldType& type) {
    switch (type.kind) {
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
        case FieldKind::Event:
            return true;
        case FieldKind::Array:
            return holdsReferences(*type.element);
        case FieldKind::Record:
            for (const FieldInfo& f : type.record->fields) {
                if (holdsReferences(*f.type)) return true;
            }
            return false;
        default:
            return false;
    }
}

bool takesBareWords(FieldKind kind) {
    return kind == FieldKind::Text || kind == FieldKind::Enum || kind == FieldKind::Asset;
}

}  // namespace

std::string readFieldText(Component& component, const FieldInfo& field, std::string_view text,
                          const AssetCatalog& assets) {
    const TypeInfo& type = component.type();
    const std::string where = type.name + "." + field.name;
    if (holdsReferences(*field.type))
        return where + ": holds object references or event bindings, which only a scene file can set";
    // Text that is valid JSON is taken as that value before the field's kind is looked at: 5 for a
    // text field is a number and gets refused, while "5" in quotes is accepted.
    json value = json::parse(std::string(text), nullptr, false);
    if (value.is_discarded()) {
        if (!takesBareWords(field.type->kind)) return where + ": '" + std::string(text) + "' is no value";
        value = std::string(text);
    }
    // A list of pairs that start with a text becomes a JSON object, here {"speed": 5} for a field
    // named speed.
    const json fields = {{field.name, value}};
    const ParsedScene noScene;
    // Empty but not null: passing its address marks the second pass as the one with built objects.
    const std::vector<SceneObject*> noObjects;
    std::string error;
    // Checked whole before anything is written, so a bad element deep in an array leaves the field as it was.
    if (!FieldValueReader(noScene, assets, nullptr).readComponentFields(type, fields, nullptr, error) ||
        !FieldValueReader(noScene, assets, &noObjects).readComponentFields(type, fields, &component, error))
        return oneLineError(error);
    return {};
}

}  // namespace engine
