#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/op_arg.h"

namespace engine {

class Component;

enum class FieldKind {
    Int,
    Float,
    Bool,
    Text,
    Enum,
    Vec3,
    Color,
    ObjectRef,
    ComponentRef,
    Asset,
    Event,
    Array,
    Record
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;

    const std::string* nameOf(int value) const;
    std::optional<int> valueOf(std::string_view valueName) const;
};

struct FieldInfo;
struct TypeInfo;

struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;

    const FieldInfo* findField(std::string_view name) const;
};

// What a field holds and how its storage is reached, erased from the C++ type.
struct FieldType {
    FieldKind kind = FieldKind::Int;
    AssetKind asset = AssetKind::Sprite;
    const EnumInfo* enumInfo = nullptr;
    const FieldType* element = nullptr;  // Array
    const RecordInfo* record = nullptr;  // Record
    // ComponentRef: whether a component is of the referenced type, and that type's registration when it
    // has one (the reference may name an undescribed base class).
    bool (*accepts)(const Component&) = nullptr;
    const TypeInfo* (*componentType)() = nullptr;
    int (*getEnum)(const void*) = nullptr;
    void (*setEnum)(void*, int) = nullptr;
    std::size_t (*arraySize)(const void*) = nullptr;
    void (*arrayResize)(void*, std::size_t) = nullptr;
    void* (*arrayAt)(void*, std::size_t) = nullptr;
};

struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    // The field's storage inside its owner (a record, or the described component type).
    std::function<void*(void*)> address;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const OpArg&)> invoke;

    // Whether `value` can be passed (an int is also taken where a float is expected).
    bool accepts(const OpArg& value) const;
    // The value converted to this operation's argument kind; call only when accepts() holds.
    OpArg convert(const OpArg& value) const;
};

enum PassBits : unsigned { kFixedUpdatePass = 1u, kUpdatePass = 2u, kLateUpdatePass = 4u };

// Everything the engine knows of a component type: built once from the type's describe().
struct TypeInfo {
    std::string name;
    int executionOrder = 0;
    unsigned passes = 0;
    std::function<std::unique_ptr<Component>()> create;
    bool (*isInstance)(const Component&) = nullptr;
    void* (*self)(Component&) = nullptr;  // The component as its described type, for field addresses.
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;

    const FieldInfo* findField(std::string_view name) const;
    const OperationInfo* findOperation(std::string_view name) const;
};

}  // namespace engine
