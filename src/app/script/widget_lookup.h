#pragma once

#include <string>

#include "app/host/headless_host.h"
#include "app/script/scene_lookup.h"
#include "app/script/script_context.h"
#include "platform/engine/core/scene_object.h"

namespace engine {
class Component;
}

namespace app {

// Why a finger finds nothing to work on this control: "not pressable: the object is inactive".
std::string whyUntouchable(const engine::Component& control);

// The widget of type W on the object at `path`, if a finger can work it now; `wanted` says what the
// script needed when it cannot.
template <class W>
SceneLookup::Found<W> touchableWidget(ScriptContext& context, const std::string& path, const char* typeName,
                                      const char* wanted) {
    auto object = SceneLookup(context.engine().world()).object(path);
    if (!object) return {nullptr, object.failure};
    W* widget = object.value->getComponent<W>();
    if (!widget) {
        return {nullptr, CommandResult::failed(std::string("a ") + typeName + " at '" + path + "'",
                                               "an object without one")};
    }
    if (!widget->takesInput()) return {nullptr, CommandResult::failed(wanted, whyUntouchable(*widget))};
    return {widget, {}};
}

}  // namespace app
