// Prints every component type the game registers, with its fields and operations, so that the content
// description can be checked against the code without reading each describe().
#include <iostream>
#include <string>

#include "app/host/type_registration.h"
#include "platform/engine/core/type_registry.h"

namespace {

using engine::FieldKind;
using engine::FieldType;

const char* kindText(FieldKind kind) {
    // Indexed by the enumerator's value, so the names must follow the order of FieldKind, and a
    // new kind needs an entry here.
    constexpr const char* names[] = {"int",    "float",     "bool",  "text",  "enum",  "vec3",  "color",
                                     "object", "component", "asset", "event", "array", "record"};
    return names[static_cast<int>(kind)];
}

// Declared ahead because recordText and typeText call each other.
std::string typeText(const FieldType& type, int depth);

std::string recordText(const engine::RecordInfo& record, int depth) {
    std::string text = record.name + " {";
    for (const auto& field : record.fields)
        text += " " + field.name + ": " + typeText(*field.type, depth + 1) + ";";
    return text + " }";
}

// Depth counts nested records; arrays pass it on unchanged. Starting from 0, records at depths 0
// to 4 are written out and one at depth 5 gives only its name, which ends the recursion for a
// record that contains itself.
std::string typeText(const FieldType& type, int depth) {
    switch (type.kind) {
        case FieldKind::Array:
            return "[" + typeText(*type.element, depth) + "]";
        case FieldKind::Record:
            return depth > 4 ? type.record->name : recordText(*type.record, depth);
        case FieldKind::Enum: {
            std::string text = "enum " + type.enumInfo->name + "(";
            for (const auto& [name, value] : type.enumInfo->values)
                text += name + "=" + std::to_string(value) + " ";
            return text + ")";
        }
        case FieldKind::ComponentRef:
            // componentType is called to get the type, and may be empty, in which case a question
            // mark is printed.
            return std::string("component ") + (type.componentType ? type.componentType()->name : "?");
        default:
            return kindText(type.kind);
    }
}

}  // namespace

int main() {
    // Has to run before the loop, which lists what the registry holds by then.
    app::registerAllTypes();
    for (const engine::TypeInfo* type : engine::TypeRegistry::instance().all()) {
        // A type without a create function is marked "code only".
        std::cout << type->name << " (order " << type->executionOrder << (type->create ? "" : ", code only")
                  << ")\n";
        for (const auto& field : type->fields)
            std::cout << "  " << field.name << ": " << typeText(*field.type, 0) << "\n";
        // The argument kind is printed as its number, not as a name.
        for (const auto& op : type->operations)
            std::cout << "  op " << op.name << "(" << static_cast<int>(op.arg) << ")\n";
    }
}
