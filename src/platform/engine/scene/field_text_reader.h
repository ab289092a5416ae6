#pragma once

#include <string>
#include <string_view>

#include "platform/engine/core/type_info.h"

namespace engine {

class AssetCatalog;
class Component;

// Sets a component's field from text written as in a scene file ("5", "[1, 2, 3]", "\"Bus\"", an array
// of records), read by the same reader that loads scenes, so a script sets exactly what a scene could.
// A bare word that is not a value of its own (Bus) reads as a text, for text, enum and asset fields.
// References and event bindings name objects by their scene-file ids, which a running scene no longer
// has, so fields that hold them are refused. Returns why the value was refused, in one line, with the
// field unchanged; empty when it was set.
std::string readFieldText(Component& component, const FieldInfo& field, std::string_view text,
                          const AssetCatalog& assets);

}  // namespace engine
