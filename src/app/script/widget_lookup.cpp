/*
 * Words the reason a control takes no input, testing the object before the component.
 */
#include "app/script/widget_lookup.h"

#include "platform/engine/core/component.h"

namespace app {

std::string whyUntouchable(const engine::Component& control) {
    if (!control.object().activeInHierarchy()) return "not pressable: the object is inactive";
    if (!control.isActiveAndEnabled()) return "not pressable: the component is disabled";
    // This is what remains after the other two tests, so callers must already know that the
    // control takes no input.
    return "not pressable: not interactable";
}

}  // namespace app
