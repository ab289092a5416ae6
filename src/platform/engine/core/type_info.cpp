/*
 * Answers lookups in the type descriptions by walking their lists in declared order, so the first
 * match wins, and checks and converts operation arguments. A miss comes back as null or an empty
 * optional.
 */
#include "platform/engine/core/type_info.h"

namespace engine {

namespace {
// The result points into the list itself, so it holds only while the list is neither changed nor
// freed.
template <class List>
auto findByName(const List& list, std::string_view name) -> decltype(&list.front()) {
    for (const auto& entry : list) {
        if (entry.name == name) return &entry;
    }
    return nullptr;
}
}  // namespace

const std::string* EnumInfo::nameOf(int value) const {
    // When two names share a value, the one declared first is returned.
    for (const auto& [n, v] : values) {
        if (v == value) return &n;
    }
    return nullptr;
}

std::optional<int> EnumInfo::valueOf(std::string_view valueName) const {
    for (const auto& [n, v] : values) {
        if (n == valueName) return v;
    }
    return std::nullopt;
}

const FieldInfo* RecordInfo::findField(std::string_view n) const {
    return findByName(fields, n);
}
const FieldInfo* TypeInfo::findField(std::string_view n) const {
    return findByName(fields, n);
}
const OperationInfo* TypeInfo::findOperation(std::string_view n) const {
    return findByName(operations, n);
}

bool OperationInfo::accepts(const OpArg& value) const {
    switch (arg) {
        case ArgKind::None:
            return std::holds_alternative<std::monostate>(value);
        case ArgKind::Int:
            return std::holds_alternative<int>(value);
        case ArgKind::Float:
            return std::holds_alternative<float>(value) || std::holds_alternative<int>(value);
        case ArgKind::Bool:
            return std::holds_alternative<bool>(value);
        case ArgKind::Text:
            return std::holds_alternative<std::string>(value);
    }
    return false;
}

OpArg OperationInfo::convert(const OpArg& value) const {
    // The invoker made by TypeBuilder::op reads the argument with std::get of the exact type, so
    // an int 3 has to become 3.0f here or that read would throw.
    if (arg == ArgKind::Float && std::holds_alternative<int>(value))
        return static_cast<float>(std::get<int>(value));
    return value;
}

}  // namespace engine
