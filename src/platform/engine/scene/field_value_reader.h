#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/core/type_info.h"
#include "platform/engine/scene/scene_parse_tree.h"

namespace engine {

class AssetCatalog;
class Component;
class SceneObject;

// Reads scene-file values into fields by their erased type. The same walk validates (no target, no
// objects yet: any thread) and assigns (targets and built objects: main thread), so what validation
// accepts is exactly what assignment writes.
class FieldValueReader {
  public:
    // `built`: the scene's objects by index once created; nullptr to validate only.
    FieldValueReader(const ParsedScene& scene, const AssetCatalog& assets,
                     const std::vector<SceneObject*>* built)
        : scene_(scene), assets_(assets), built_(built) {}

    // Every entry of a component's "fields" object. `target` is nullptr when validating. On failure
    // `error` holds "Type.field...: what is wrong".
    bool readComponentFields(const TypeInfo& type, const nlohmann::json& fields, Component* target,
                             std::string& error) const;

    // A number within a float's range: beyond it a value would load as an infinity. Transforms use it too.
    static bool isFloat(const nlohmann::json& value);

  private:
    bool read(const FieldType& type, const nlohmann::json& value, void* target, const std::string& where,
              std::string& error) const;
    bool readRecord(const RecordInfo& record, const nlohmann::json& value, void* target,
                    const std::string& where, std::string& error) const;
    bool readArray(const FieldType& type, const nlohmann::json& value, void* target, const std::string& where,
                   std::string& error) const;
    bool readEnum(const FieldType& type, const nlohmann::json& value, void* target,
                  std::string& problem) const;
    bool readObjectRef(const nlohmann::json& value, void* target, std::string& problem) const;
    bool readComponentRef(const FieldType& type, const nlohmann::json& value, void* target,
                          std::string& problem) const;
    bool readEvent(const nlohmann::json& value, void* target, std::string& problem) const;
    bool readAsset(AssetKind kind, const nlohmann::json& value, void* target, std::string& problem) const;
    // The referenced object's index, or -1 with `problem` set.
    int resolveId(const nlohmann::json& value, std::string& problem) const;
    // The component of `type` on the object at `index` (assignment only).
    Component* componentOn(int index, const TypeInfo& type) const;
    const TypeInfo* namedComponentType(const nlohmann::json& value, const FieldType* field, int index,
                                       std::string& problem) const;

    const ParsedScene& scene_;
    const AssetCatalog& assets_;
    const std::vector<SceneObject*>* built_;
};

}  // namespace engine
