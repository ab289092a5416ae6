/*
 * Goes through the widgets in draw order and sorts the live buttons by the dialog each one sits
 * on, keeping every dialog's first button and the dialog met last. The upward search from a button
 * settles which dialog it belongs to, and MenuFocus uses that same search to keep its focus inside
 * the top dialog.
 */
#include "desktop/ui/dialog_focus.h"

#include <algorithm>
#include <map>

#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_hit_test.h"

namespace desktop {

namespace {

constexpr std::string_view kHolders[] = {"Dialogues", "Dialogs"};

bool isHolder(const engine::SceneObject& o) {
    return std::find(std::begin(kHolders), std::end(kHolders), o.name()) != std::end(kHolders);
}

// An image that shares its object with a button is left out, so a button's own picture never
// counts as a panel.
bool blocksPointer(const engine::SceneObject& o) {
    auto* image = o.getComponent<engine::Image>();
    return image && image->isActiveAndEnabled() && image->raycastTarget && !o.getComponent<engine::Button>();
}

}  // namespace

std::span<const std::string_view> DialogFocus::holderNames() {
    return kHolders;
}

// The walk starts at the parent, so an object is never its own dialog. The nearest match wins: a
// blocking panel nested inside a holder's child is returned instead of that child.
const engine::SceneObject* DialogFocus::dialogOf(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = object.parent(); o; o = o->parent()) {
        if (o->parent() && isHolder(*o->parent())) return o;
        if (blocksPointer(*o)) return o;
    }
    return nullptr;
}

engine::Button* DialogFocus::focusedButton(engine::World& world) {
    const engine::SceneObject* topDialog = nullptr;
    std::map<const engine::SceneObject*, engine::Button*> firstOf;
    for (engine::Widget* w : engine::UiHitTest::inDrawOrder(world)) {
        auto* button = dynamic_cast<engine::Button*>(w);
        if (!button || !button->takesInput()) continue;
        const engine::SceneObject* dialog = dialogOf(button->object());
        if (!dialog) continue;
        // Later in draw order is on top; a dialog's first button is the one drawn first on it.
        firstOf.emplace(dialog, button);
        // The last button seen decides: with A1, B1, A2 in draw order, the top dialog ends as A
        // and the result is A1.
        topDialog = dialog;
    }
    return topDialog ? firstOf[topDialog] : nullptr;
}

}  // namespace desktop
