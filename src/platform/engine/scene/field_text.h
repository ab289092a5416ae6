#pragma once

#include <string>

#include "platform/engine/core/type_info.h"

namespace engine {

// The text form of a field's value, for scripts and dumps: numbers in their shortest form, enums by
// name, vectors and colours as space-separated numbers, references as the object's name (or "null"),
// assets by name, arrays as [a, b] and records as {field: value}.
std::string fieldText(const FieldType& type, const void* value);

// The same for a named field of a component; empty when the type has no such field.
std::string fieldText(Component& component, const FieldInfo& field);

}  // namespace engine
