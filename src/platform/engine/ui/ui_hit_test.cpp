#include "platform/engine/ui/ui_hit_test.h"

#include <algorithm>
#include <cstdint>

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

// The order only changes with the hierarchy, activity, the components or a canvas's sort order, so it
// is kept from one call to the next while those stay as they were, rather than walked out of the whole
// world every frame.
std::vector<Widget*> UiHitTest::inDrawOrder(World& world) {
    struct Kept {
        std::uint64_t version = 0;
        std::vector<Canvas*> canvases;
        std::vector<int> sortOrders;
        std::vector<Widget*> widgets;
    };
    static Kept kept;
    auto sortOrdersAsKept = [&] {
        for (std::size_t i = 0; i < kept.canvases.size(); ++i) {
            if (kept.canvases[i]->sortOrder != kept.sortOrders[i]) return false;
        }
        return true;
    };
    if (kept.version == world.structureVersion() && sortOrdersAsKept()) return kept.widgets;
    kept.version = world.structureVersion();
    kept.canvases = rootCanvases(world);
    kept.sortOrders.clear();
    kept.widgets.clear();
    for (Canvas* c : kept.canvases) {
        kept.sortOrders.push_back(c->sortOrder);
        collect(c->object(), kept.widgets);
    }
    return kept.widgets;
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
