#include "platform/engine/ui/ui_hit_test.h"

#include <algorithm>

#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/widget.h"

namespace engine {

namespace {

bool onlyShields(const Widget& w) {
    return dynamic_cast<const Image*>(&w) != nullptr;
}

bool isLiveCanvas(const Canvas* c) {
    return c && c->isActiveAndEnabled();
}

bool underCanvas(const SceneObject& o) {
    for (const SceneObject* p = o.parent(); p; p = p->parent()) {
        if (p->getComponent<Canvas>()) return true;
    }
    return false;
}

// Outermost canvases only: a nested canvas is drawn as part of the one it sits in.
std::vector<Canvas*> rootCanvases(World& world) {
    std::vector<Canvas*> out;
    world.forEachObject([&](SceneObject& o) {
        auto* c = o.getComponent<Canvas>();
        if (isLiveCanvas(c) && !underCanvas(o)) out.push_back(c);
    });
    std::stable_sort(out.begin(), out.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
    return out;
}

void collect(const SceneObject& o, std::vector<Widget*>& out) {
    if (!o.activeInHierarchy()) return;
    auto* nested = o.getComponent<Canvas>();
    if (nested && !nested->enabled()) return;
    for (auto* w : o.getComponents<Widget>()) {
        if (w->isActiveAndEnabled()) out.push_back(w);
    }
    for (const auto& child : o.children())
        collect(*child, out);
}

}  // namespace

std::vector<Widget*> UiHitTest::inDrawOrder(World& world) {
    std::vector<Widget*> out;
    for (Canvas* c : rootCanvases(world))
        collect(c->object(), out);
    return out;
}

Widget* UiHitTest::topmostAt(World& world, float canvasX, float canvasY) {
    Widget* top = nullptr;
    for (Widget* w : inDrawOrder(world)) {
        if (!w->takesInput() || !w->contains(canvasX, canvasY)) continue;
        // A button's backdrop image on its own object must not swallow the button's clicks.
        bool backdropOfTop = top && &top->object() == &w->object() && !onlyShields(*top) && onlyShields(*w);
        if (!backdropOfTop) top = w;
    }
    return top;
}

}  // namespace engine
