/*
 * Turns a field's value into text by switching on the kind in its FieldType. Arrays and records
 * call fieldText() again for each element or field, so nested values come out in the same forms.
 * Values arrive as untyped pointers and are cast by kind without a check, so the FieldType passed
 * must be the one that describes that memory.
 */
#include "platform/engine/scene/field_text.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/color.h"
#include "platform/engine/core/event_call.h"
#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/vec3.h"

namespace engine {

namespace {

// Nine significant digits are enough to tell any two floats apart, so the loop finds a match for
// every value but NaN, which equals nothing and falls back to the first buffer. For 0.25 it tries
// 0.2, which reads back differently, and then returns 0.25.
std::string number(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(v));
    // Prefer the shortest form that reads back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(shorter, nullptr) == v) return shorter;
    }
    return buffer;
}

// A component reference gives the name of the object that owns it, so the text does not tell which
// component was meant.
std::string objectName(const RefBase& ref) {
    RefTarget* target = ref.target();
    if (!target) return "null";
    if (auto* object = dynamic_cast<SceneObject*>(target)) return object->name();
    if (auto* component = dynamic_cast<Component*>(target)) return component->object().name();
    return "null";
}

// An argument that was not set gives nothing, which leaves empty brackets in the event's text.
// std::visit needs an overload here for each type OpArg can hold, or this does not compile.
std::string argText(const OpArg& arg) {
    struct Visitor {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(int v) const { return std::to_string(v); }
        std::string operator()(float v) const { return number(v); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{}, arg);
}

// K must be the kind the field was declared with, as it picks the type the pointer is cast to.
template <AssetKind K>
std::string assetName(const void* value) {
    return static_cast<const AssetRef<K>*>(value)->name;
}

// Goes from a kind known at run time to the template that needs it at compile time.
std::string asset(AssetKind kind, const void* value) {
    switch (kind) {
        case AssetKind::Sprite:
            return assetName<AssetKind::Sprite>(value);
        case AssetKind::AudioClip:
            return assetName<AssetKind::AudioClip>(value);
        case AssetKind::Mesh:
            return assetName<AssetKind::Mesh>(value);
        case AssetKind::Template:
            return assetName<AssetKind::Template>(value);
    }
    return "";
}

// Names the target by its component type, not by its object: a Door told to open with true gives
// Door.open(true), and without a target null.open(true).
std::string eventText(const EventCall& call) {
    std::string target = call.target ? call.target->type().name : "null";
    return target + "." + call.method + "(" + argText(call.arg) + ")";
}

std::string sequence(const FieldType& type, const void* value) {
    void* array = const_cast<void*>(value);  // arrayAt takes a mutable pointer; nothing is written.
    std::string out = "[";
    for (std::size_t i = 0; i < type.arraySize(value); ++i) {
        if (i) out += ", ";
        // Texts go in without quotes, so the elements a and b give [a, b].
        out += fieldText(*type.element, type.arrayAt(array, i));
    }
    return out + "]";
}

std::string record(const RecordInfo& info, const void* value) {
    // Cast for the same reason as in sequence(): address() is given a mutable pointer, though the
    // record is only read.
    void* self = const_cast<void*>(value);
    std::string out = "{";
    for (std::size_t i = 0; i < info.fields.size(); ++i) {
        const FieldInfo& f = info.fields[i];
        if (i) out += ", ";
        out += f.name + ": " + fieldText(*f.type, f.address(self));
    }
    return out + "}";
}

}  // namespace

std::string fieldText(const FieldType& type, const void* value) {
    switch (type.kind) {
        case FieldKind::Int:
            return std::to_string(*static_cast<const int*>(value));
        case FieldKind::Float:
            return number(*static_cast<const float*>(value));
        case FieldKind::Bool:
            return *static_cast<const bool*>(value) ? "true" : "false";
        case FieldKind::Text:
            return *static_cast<const std::string*>(value);
        case FieldKind::Enum: {
            int v = type.getEnum(value);
            // A value without a name is still shown, as its number.
            const std::string* name = type.enumInfo->nameOf(v);
            return name ? *name : std::to_string(v);
        }
        case FieldKind::Vec3: {
            auto v = *static_cast<const Vec3*>(value);
            return number(v.x) + " " + number(v.y) + " " + number(v.z);
        }
        case FieldKind::Color: {
            auto c = *static_cast<const Color*>(value);
            return number(c.r) + " " + number(c.g) + " " + number(c.b) + " " + number(c.a);
        }
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef:
            return objectName(*static_cast<const RefBase*>(value));
        case FieldKind::Asset:
            return asset(type.asset, value);
        case FieldKind::Event:
            return eventText(*static_cast<const EventCall*>(value));
        case FieldKind::Array:
            return sequence(type, value);
        case FieldKind::Record:
            return record(*type.record, value);
    }
    return "";
}

std::string fieldText(Component& component, const FieldInfo& field) {
    // self() gives the pointer to the component that address() finds the field from.
    return fieldText(*field.type, field.address(component.type().self(component)));
}

}  // namespace engine
