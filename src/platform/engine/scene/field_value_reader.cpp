/*
 * Checks JSON values against field types and writes them into components, stopping at the first
 * error. readComponentFields() finds each named field and passes it to read(), which switches on
 * the kind and comes back to itself for array elements and record fields. A null target means
 * check only. A null built_ means no objects exist yet, so references are checked against the
 * parsed scene_ alone. A caller can therefore check everything in one pass and write in a second.
 * Indexes from resolveId() must stand for the same object in scene_.objects and in *built_.
 */
#include "platform/engine/scene/field_value_reader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/engine/core/color.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/event_call.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/type_registry.h"
#include "platform/engine/scene/asset_catalog.h"

namespace engine {

using nlohmann::json;

namespace {

// Each text completes "expected ..." in read()'s message, so it needs its article.
const char* kindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Int:
            return "a whole number";
        case FieldKind::Float:
            return "a number";
        case FieldKind::Bool:
            return "true or false";
        case FieldKind::Text:
            return "a text";
        case FieldKind::Enum:
            return "an enum name or number";
        case FieldKind::Vec3:
            return "a vector [x, y, z]";
        case FieldKind::Color:
            return "a colour [r, g, b] or [r, g, b, a]";
        case FieldKind::ObjectRef:
            return "an object reference {\"ref\": id}";
        case FieldKind::ComponentRef:
            return "a component reference {\"ref\": id, \"component\": type}";
        case FieldKind::Asset:
            return "an asset name";
        case FieldKind::Event:
            return "an event binding {\"ref\", \"component\", \"method\", \"arg\"}";
        case FieldKind::Array:
            return "an array";
        case FieldKind::Record:
            return "an object of fields";
    }
    return "a value";
}

// Whole numbers beyond an int and numbers beyond a float are refused rather than wrapped or made
// infinite on the way in.
bool isInt(const json& value) {
    // The parser holds whole numbers from 0 up as unsigned, so they are compared as such;
    // 3000000000 is above 2147483647 and is refused. Negative ones go on to the signed test below.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
    // A number written with a point or an exponent is not whole here, so 5.0 does not fit an int
    // field.
    if (!value.is_number_integer()) return false;
    auto v = value.get<std::int64_t>();
    return v >= INT_MIN && v <= INT_MAX;
}

// `out` needs room for maxCount values. Places beyond those given keep what the caller put there,
// which is how a colour gets its default alpha, and a failure part way may leave the first ones
// filled.
bool numbers(const json& value, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!FieldValueReader::isFloat(value[i])) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

// Without a target the value has still been checked by the caller, it is just not kept. T must be
// exactly the field's own type, since the cast is unchecked.
template <class T>
void store(void* target, T value) {
    if (target) *static_cast<T*>(target) = std::move(value);
}

// The JSON spelling decides the type held: 2 becomes an int and 2.0 a float. Whether the operation
// takes it is asked later by readEvent(). Null, arrays and objects are refused.
bool readArgument(const json& value, OpArg& out) {
    // An argument is held as an int or a float: a number beyond those is refused, not wrapped.
    const bool fits =
        value.is_number_integer() ? isInt(value) : !value.is_number() || FieldValueReader::isFloat(value);
    if (!fits) return false;
    if (value.is_boolean())
        out = value.get<bool>();
    else if (value.is_number_integer())
        out = value.get<int>();
    else if (value.is_number())
        out = value.get<float>();
    else if (value.is_string())
        out = value.get<std::string>();
    else
        return false;
    return true;
}

// Catches misspelt keys, which would otherwise be ignored. It does not notice missing ones; the
// callers look for those they need.
bool onlyKeys(const json& value, std::initializer_list<const char*> allowed, std::string& problem) {
    for (const auto& item : value.items()) {
        const std::string& key = item.key();
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; })) {
            problem = "unknown key " + key;
            return false;
        }
    }
    return true;
}

}  // namespace

// Whole numbers pass too, so 5 fits a float field. 1e39 is a fine double but lies above the
// largest float, about 3.4e38, and is refused.
bool FieldValueReader::isFloat(const json& value) {
    if (!value.is_number()) return false;
    double v = value.get<double>();
    return std::isfinite(v) && std::abs(v) <= double(FLT_MAX);
}

// Fields the JSON does not name keep their values. With a target, fields read before an error are
// already written, so a caller that wants all or nothing first makes a pass with a null target.
bool FieldValueReader::readComponentFields(const TypeInfo& type, const json& fields, Component* target,
                                           std::string& error) const {
    if (!fields.is_object()) {
        error = type.name + ": fields must be an object";
        return false;
    }
    for (const auto& [name, value] : fields.items()) {
        const FieldInfo* field = type.findField(name);
        std::string where = type.name + "." + name;
        if (!field) {
            error = where + ": unknown field";
            return false;
        }
        // The null address goes down through every nested read, which is what keeps a checking
        // pass from writing.
        void* address = target ? field->address(type.self(*target)) : nullptr;
        if (!read(*field->type, value, address, where, error)) return false;
    }
    return true;
}

// Helpers that fill `problem` say only what is wrong, and the place is put in front at the end, as
// in "Light.intensity: expected a number". When `problem` stays empty the kind's general text is
// used.
bool FieldValueReader::read(const FieldType& type, const json& value, void* target, const std::string& where,
                            std::string& error) const {
    std::string problem;
    bool ok = true;
    switch (type.kind) {
        case FieldKind::Int:
            ok = isInt(value);
            if (ok) store(target, value.get<int>());
            break;
        case FieldKind::Float:
            ok = isFloat(value);
            if (ok) store(target, value.get<float>());
            break;
        case FieldKind::Bool:
            ok = value.is_boolean();
            if (ok) store(target, value.get<bool>());
            break;
        case FieldKind::Text:
            ok = value.is_string();
            if (ok) store(target, value.get<std::string>());
            break;
        case FieldKind::Vec3: {
            float v[3];
            ok = numbers(value, 3, 3, v);
            if (ok) store(target, Vec3{v[0], v[1], v[2]});
            break;
        }
        case FieldKind::Color: {
            // Alpha starts at 1, so [0.2, 0.4, 0.6] is read as an opaque colour.
            float c[4] = {1, 1, 1, 1};
            ok = numbers(value, 3, 4, c);
            if (ok) store(target, Color{c[0], c[1], c[2], c[3]});
            break;
        }
        case FieldKind::Enum:
            ok = readEnum(type, value, target, problem);
            break;
        case FieldKind::ObjectRef:
            ok = readObjectRef(value, target, problem);
            break;
        case FieldKind::ComponentRef:
            ok = readComponentRef(type, value, target, problem);
            break;
        case FieldKind::Event:
            ok = readEvent(value, target, problem);
            break;
        case FieldKind::Asset:
            ok = readAsset(type.asset, value, target, problem);
            break;
        case FieldKind::Array:
            // Arrays and records return at once because the nested read has already written
            // `error` with the full path to the bad element; the code after the switch would
            // replace it.
            return readArray(type, value, target, where, error);
        case FieldKind::Record:
            return readRecord(*type.record, value, target, where, error);
    }
    if (!ok) {
        error = where + ": " + (problem.empty() ? std::string("expected ") + kindName(type.kind) : problem);
    }
    return ok;
}

bool FieldValueReader::readArray(const FieldType& type, const json& value, void* target,
                                 const std::string& where, std::string& error) const {
    if (!value.is_array()) {
        error = where + ": expected an array";
        return false;
    }
    // Sized before any element's address is taken, as a resize may move the elements. The field
    // ends up exactly as long as the JSON array, so a shorter list cuts it and an empty one
    // empties it.
    if (target) type.arrayResize(target, value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        void* element = target ? type.arrayAt(target, i) : nullptr;
        // The index is added to the path, so a message can point at "Path.points[2]".
        if (!read(*type.element, value[i], element, where + "[" + std::to_string(i) + "]", error))
            return false;
    }
    return true;
}

// Works like readComponentFields() for a plain struct: unknown names are errors, and fields left
// out are not touched.
bool FieldValueReader::readRecord(const RecordInfo& record, const json& value, void* target,
                                  const std::string& where, std::string& error) const {
    if (!value.is_object()) {
        error = where + ": expected an object of fields";
        return false;
    }
    for (const auto& [name, v] : value.items()) {
        const FieldInfo* field = record.findField(name);
        if (!field) {
            error = where + "." + name + ": unknown field";
            return false;
        }
        if (!read(*field->type, v, target ? field->address(target) : nullptr, where + "." + name, error))
            return false;
    }
    return true;
}

// A name or a number is accepted, but a number must belong to a named value; one without a name is
// refused rather than stored. For any other JSON type `problem` stays empty and read() words the
// message.
bool FieldValueReader::readEnum(const FieldType& type, const json& value, void* target,
                                std::string& problem) const {
    std::optional<int> v;
    if (value.is_string()) {
        v = type.enumInfo->valueOf(value.get<std::string>());
        if (!v) problem = "no " + type.enumInfo->name + " named " + value.get<std::string>();
    } else if (isInt(value)) {
        int n = value.get<int>();
        if (type.enumInfo->nameOf(n))
            v = n;
        else
            problem = "no " + type.enumInfo->name + " numbered " + std::to_string(n);
    }
    if (v && target) type.setEnum(target, *v);
    return v.has_value();
}

// Gives the object's index in the scene, or -1 with `problem` filled; callers must test for that
// before indexing with it.
int FieldValueReader::resolveId(const json& value, std::string& problem) const {
    if (!value.is_object() || !value.contains("ref") || !value["ref"].is_string()) {
        problem = "expected a reference {\"ref\": id}";
        return -1;
    }
    auto it = scene_.ids.find(value["ref"].get<std::string>());
    if (it == scene_.ids.end()) {
        problem = "no object with id " + value["ref"].get<std::string>();
        return -1;
    }
    return it->second;
}

bool FieldValueReader::readObjectRef(const json& value, void* target, std::string& problem) const {
    // Null is a valid value that clears the reference, and needs no lookup.
    if (value.is_null()) {
        store(target, Ref<SceneObject>());
        return true;
    }
    if (!onlyKeys(value, {"ref"}, problem)) return false;
    int index = resolveId(value, problem);
    if (index < 0) return false;
    // Before the objects are built there is nothing to point at, so that pass ends with knowing
    // that the id exists.
    if (target && built_) store(target, Ref<SceneObject>((*built_)[index]));
    return true;
}

// Finds which component type a reference means: the one it names, or else the one the field is
// declared with. Events pass a null field and so must name theirs. The check that the object has
// the component uses the parsed entries, so it works before anything is built. `index` must come
// from a successful resolveId().
const TypeInfo* FieldValueReader::namedComponentType(const json& value, const FieldType* field, int index,
                                                     std::string& problem) const {
    const TypeInfo* type = nullptr;
    if (value.contains("component")) {
        // Named, never dumped: a value nested thousands deep would take the whole stack to print.
        if (!value["component"].is_string()) {
            problem = "the component must be named by a text";
            return nullptr;
        }
        const std::string name = value["component"].get<std::string>();
        if (!(type = TypeRegistry::instance().find(name))) {
            problem = "unknown component type " + name;
            return nullptr;
        }
    } else if (field && field->componentType) {
        type = field->componentType();
    } else {
        problem = "the reference must name its component type";
        return nullptr;
    }
    const ObjectEntry& entry = scene_.objects[index];
    // Types are compared by identity, so a component of a derived type does not count as the named
    // one.
    bool onObject = std::any_of(entry.components.begin(), entry.components.end(),
                                [&](const ComponentEntry& c) { return c.type == type; });
    if (!onObject) {
        problem = entry.path + " has no " + type->name;
        return nullptr;
    }
    return type;
}

// Needs built_; the callers return earlier when it is null.
Component* FieldValueReader::componentOn(int index, const TypeInfo& type) const {
    return (*built_)[index]->getComponent(type);
}

bool FieldValueReader::readComponentRef(const FieldType& field, const json& value, void* target,
                                        std::string& problem) const {
    if (value.is_null()) {
        if (target) static_cast<RefBase*>(target)->reset();
        return true;
    }
    if (!onlyKeys(value, {"ref", "component"}, problem)) return false;
    int index = resolveId(value, problem);
    if (index < 0) return false;
    const TypeInfo* type = namedComponentType(value, &field, index, problem);
    if (!type) return false;
    // The remaining checks need the live component, so a checking pass without objects does not
    // run them.
    if (!built_) return true;
    Component* component = componentOn(index, *type);
    if (!component) {
        problem = scene_.objects[index].path + " has no " + type->name;
        return false;
    }
    // The JSON may name any component the object has, so a type that exists there can still be
    // wrong for this field.
    if (!field.accepts(*component)) {
        problem = "a " + type->name + " does not fit this field";
        return false;
    }
    if (target) *static_cast<RefBase*>(target) = RefBase(component);
    return true;
}

// Checks in the order object, component type, operation, argument, because each step needs the one
// before. Unlike the reference fields, null is refused here.
bool FieldValueReader::readEvent(const json& value, void* target, std::string& problem) const {
    if (!value.is_object() || !onlyKeys(value, {"ref", "component", "method", "arg"}, problem)) {
        // onlyKeys() may already have named the bad key, and that message is kept.
        if (problem.empty()) problem = "expected an event binding";
        return false;
    }
    int index = resolveId(value, problem);
    if (index < 0) return false;
    const TypeInfo* type = namedComponentType(value, nullptr, index, problem);
    if (!type) return false;
    if (!value.contains("method") || !value["method"].is_string()) {
        problem = "the binding needs a method";
        return false;
    }
    std::string method = value["method"].get<std::string>();
    // The operation is looked up on the type, not on a live component, so a wrong method name is
    // found before anything is built.
    const OperationInfo* op = type->findOperation(method);
    if (!op) {
        problem = type->name + " has no operation " + method;
        return false;
    }
    OpArg arg;
    if (value.contains("arg") && !readArgument(value["arg"], arg)) {
        problem = "the argument must be a number, true/false or a text";
        return false;
    }
    // Without "arg" the argument stays empty and is not tested against the operation; it still
    // goes through convert() when the binding is stored.
    bool fixed = value.contains("arg");
    if (fixed ? !op->accepts(arg) : false) {
        problem = type->name + "." + method + " does not take that argument";
        return false;
    }
    if (!built_) return true;
    Component* component = componentOn(index, *type);
    if (!component) {
        problem = scene_.objects[index].path + " has no " + type->name;
        return false;
    }
    if (target)
        *static_cast<EventCall*>(target) = EventCall{Ref<Component>(component), method, op->convert(arg)};
    return true;
}

// Null and an empty text both mean no asset and skip the catalogue. Any other name must be listed
// under this very kind: a sprite's name does not satisfy a mesh field.
bool FieldValueReader::readAsset(AssetKind kind, const json& value, void* target,
                                 std::string& problem) const {
    if (value.is_null() || (value.is_string() && value.get<std::string>().empty())) {
        if (target) static_cast<AssetRef<AssetKind::Sprite>*>(target)->name.clear();
        return true;
    }
    if (!value.is_string()) {
        problem = std::string("expected the name of a ") + AssetCatalog::kindName(kind);
        return false;
    }
    std::string name = value.get<std::string>();
    if (!assets_.contains(kind, name)) {
        problem = std::string("unknown ") + AssetCatalog::kindName(kind) + " " + name;
        return false;
    }
    // Every asset reference kind has the same layout: just its name.
    if (target) static_cast<AssetRef<AssetKind::Sprite>*>(target)->name = name;
    return true;
}

}  // namespace engine
