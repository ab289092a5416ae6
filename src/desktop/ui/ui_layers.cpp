#include "desktop/ui/ui_layers.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/ui_hit_test.h"
#include "platform/engine/ui/widget.h"

namespace desktop {

namespace {

const engine::SceneObject* outermostCanvas(const engine::SceneObject& object) {
    const engine::SceneObject* found = nullptr;
    for (const engine::SceneObject* o = &object; o; o = o->parent()) {
        if (o->getComponent<engine::Canvas>()) found = o;
    }
    return found;
}

}  // namespace

controls::SteeringWheel* UiLayers::wheelAbove(const engine::SceneObject& object) {
    for (const engine::SceneObject* o = &object; o; o = o->parent()) {
        auto* wheel = o->getComponent<controls::SteeringWheel>();
        if (wheel && wheel->isActiveAndEnabled()) return wheel;
    }
    return nullptr;
}

std::vector<UiLayer> UiLayers::inDrawOrder(engine::World& world) {
    // Kept while the widgets' order and the world's structure stay as they were: the wheels' places
    // only change with those.
    struct Kept {
        std::uint64_t version = 0;
        std::vector<engine::Widget*> widgets;
        std::vector<UiLayer> layers;
    };
    static Kept kept;
    std::vector<engine::Widget*> widgets = engine::UiHitTest::inDrawOrder(world);
    if (kept.version == world.structureVersion() && kept.widgets == widgets) return kept.layers;
    kept.version = world.structureVersion();
    kept.layers = placeWheels(world, widgets);
    kept.widgets = std::move(widgets);
    return kept.layers;
}

std::vector<UiLayer> UiLayers::placeWheels(engine::World& world,
                                           const std::vector<engine::Widget*>& widgets) {
    std::vector<UiLayer> layers;
    layers.reserve(widgets.size() + 1);
    for (engine::Widget* w : widgets)
        layers.push_back({w, nullptr});

    std::unordered_map<const engine::SceneObject*, int> order;
    order.reserve(world.objectCount());
    std::vector<controls::SteeringWheel*> wheels;
    world.forEachObject([&](engine::SceneObject& o) {
        order.emplace(&o, static_cast<int>(order.size()));
        if (!o.activeInHierarchy()) return;
        auto* wheel = o.getComponent<controls::SteeringWheel>();
        // A wheel outside every canvas is no control on the screen: its x and y are a place in the
        // world, not on the canvas.
        if (wheel && wheel->isActiveAndEnabled() && outermostCanvas(o)) wheels.push_back(wheel);
    });
    for (controls::SteeringWheel* wheel : wheels) {
        const engine::SceneObject* canvas = outermostCanvas(wheel->object());
        int at = order[&wheel->object()];
        // Before the first widget of the same canvas that comes later in the hierarchy; after the
        // canvas's last widget otherwise.
        auto insertAt = layers.end();
        bool inCanvas = false;
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            if (!it->widget) continue;
            if (outermostCanvas(it->widget->object()) != canvas) {
                if (inCanvas) {
                    insertAt = it;
                    break;
                }
                continue;
            }
            inCanvas = true;
            if (order[&it->widget->object()] > at) {
                insertAt = it;
                break;
            }
        }
        layers.insert(insertAt, {nullptr, wheel});
    }
    return layers;
}

}  // namespace desktop
