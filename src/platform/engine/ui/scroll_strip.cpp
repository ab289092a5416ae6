/*
 * Slides a content object by setting its local x. Drags and centring both go through scrollTo,
 * which applies the limits; beginDrag must come before dragTo, which measures from the grab point.
 */
#include "platform/engine/ui/scroll_strip.h"

#include <algorithm>

#include "platform/engine/core/world.h"

namespace engine {

ScrollStrip* ScrollStrip::holding(World& world, const SceneObject& object) {
    ScrollStrip* found = nullptr;
    world.forEachObject([&](SceneObject& o) {
        // The walk goes on after a match, so this test keeps the first strip found.
        if (found || !o.activeInHierarchy()) return;
        auto* strip = o.getComponent<ScrollStrip>();
        if (!strip || !strip->isActiveAndEnabled() || !strip->content) return;
        for (const SceneObject* p = &object; p; p = p->parent()) {
            if (p == strip->content.get()) found = strip;
        }
    });
    return found;
}

void ScrollStrip::beginDrag(float x) {
    grabX_ = x;
    if (SceneObject* c = content.get()) grabContentX_ = c->localPosition().x;
}

void ScrollStrip::dragTo(float x) {
    scrollTo(grabContentX_ + (x - grabX_));
}

float ScrollStrip::contentX() const {
    const SceneObject* c = content.get();
    return c ? c->localPosition().x : 0;
}

void ScrollStrip::scrollTo(float x) {
    SceneObject* c = content.get();
    if (!c) return;
    Vec3 at = c->localPosition();
    // std::clamp needs its bounds in order, so minX and maxX may be given either way round.
    at.x = std::clamp(x, std::min(minX, maxX), std::max(minX, maxX));
    c->setLocalPosition(at);
}

void ScrollStrip::centre(const Widget& widget) {
    Rect strip = rect(), target = widget.rect();
    // With the strip's middle at 500 and the widget's at 700, the content moves by -200.
    scrollTo(contentX() + (strip.left + strip.right) * 0.5f - (target.left + target.right) * 0.5f);
}

}  // namespace engine
