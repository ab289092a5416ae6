/*
 * Finds what is wrong with a screen at one window size without drawing it. The banners are turned
 * into canvas rectangles, then the widgets are walked in draw order: labels must fit their
 * rectangles, and labels with text and controls that take input must be visible. layoutFault
 * decides the visibility and forgives what a dialog or a scroll strip hides. A last pass over the
 * UI layers looks for things drawn outside a canvas.
 */
#include "layout/layout_check.h"

#include <optional>

#include "desktop/ui/banner_rects.h"
#include "desktop/ui/ui_layers.h"
#include "platform/controls/steering_wheel.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/scroll_strip.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/ui_hit_test.h"
#include "platform/engine/ui/widget_visibility.h"

namespace layouttest {

namespace {

using Banners = std::vector<engine::ads::SimulatedAdNetwork::VisibleBanner>;

// Half a canvas unit of rounding either way is no fault.
constexpr float kSlack = 1;

// Goes by dynamic_cast, so classes derived from these three count as well. A new kind of control
// has to be added here, or its layout goes unchecked.
bool isControl(const engine::Widget& w) {
    return dynamic_cast<const engine::Button*>(&w) || dynamic_cast<const engine::Slider*>(&w) ||
           dynamic_cast<const engine::ScrollStrip*>(&w);
}

// An object counts as within itself, because the walk starts at the object and not at its parent.
bool isWithin(const engine::SceneObject& o, const engine::SceneObject& ancestor) {
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
        if (p == &ancestor) return true;
    }
    return false;
}

// The Canvas may sit on the object itself or on any ancestor.
bool underCanvas(const engine::SceneObject& o) {
    for (const engine::SceneObject* p = &o; p; p = p->parent()) {
        if (p->getComponent<engine::Canvas>()) return true;
    }
    return false;
}

std::string name(const engine::Widget& w) {
    return w.object().path();
}

std::string sizeName(WindowSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// A widget behind a dialog's backdrop is out of the player's reach on purpose; a scroll strip's own
// buttons stand on it, and those scrolled past the window's edge come back in when it scrolls.
bool coveredOnPurpose(engine::World& world, const engine::Widget& widget, const engine::Widget& above) {
    // Any Image on top is taken for a backdrop, so a control hidden by an ordinary picture is not
    // reported either.
    if (dynamic_cast<const engine::Image*>(&above)) return true;
    auto* strip = dynamic_cast<const engine::ScrollStrip*>(&widget);
    // The content reference is tested before it is dereferenced. The covering object must lie
    // under this strip's content and also have this very strip as its holder.
    return strip && strip->content && isWithin(above.object(), *strip->content.get()) &&
           engine::ScrollStrip::holding(world, above.object()) == strip;
}

}  // namespace

// Judges the widget twice, first without banners and then with them. The first verdict shows
// whether it is hidden on purpose; only if not does the second one count, where a banner can be
// the cause.
std::optional<std::string> layoutFault(engine::World& world, const engine::Widget& widget,
                                       const std::vector<engine::Widget::Rect>& banners,
                                       engine::WidgetVisibility::CanvasSize canvas) {
    using engine::WidgetVisibility;
    // Behind a dialog it is out of reach whatever else lies over it, banners too.
    WidgetVisibility::Verdict bare = WidgetVisibility::of(world, widget, canvas, {});
    // coveredBy is dereferenced only once the reason is known to be Covered; keep this order of
    // the tests.
    if (bare.reason == WidgetVisibility::Reason::Covered && coveredOnPurpose(world, widget, *bare.coveredBy))
        return std::nullopt;
    if (bare.reason == WidgetVisibility::Reason::OutsideWindow &&
        engine::ScrollStrip::holding(world, widget.object()))
        return std::nullopt;
    WidgetVisibility::Verdict verdict = WidgetVisibility::of(world, widget, canvas, banners);
    if (verdict.visible()) return std::nullopt;
    return verdict.describe(canvas);
}

std::vector<std::string> layoutFaults(engine::World& world, const Banners& banners, WindowSize size,
                                      desktop::TextMeasure& measure) {
    desktop::CanvasView view(size.width, size.height, size.width, size.height);
    auto canvas = engine::WidgetVisibility::canvasFor(size.width, size.height);
    std::vector<engine::Widget::Rect> bannerRects;
    for (const auto& placed : desktop::BannerRects::on(banners, view))
        bannerRects.push_back(placed.rect);
    std::vector<std::string> faults;
    // Puts the size in front, as in "1280x720: ...", so that lines from several sizes can be
    // joined in one report.
    auto fault = [&](const std::string& what) { faults.push_back(sizeName(size) + ": " + what); };

    for (engine::Widget* w : engine::UiHitTest::inDrawOrder(world)) {
        if (auto* label = dynamic_cast<engine::Text*>(w)) {
            // The text is measured at this window's scale, so a label can fit at one size and fail
            // at another.
            auto extent = measure.extentOf(*label, view.pixelsPerUnit());
            engine::Widget::Rect r = label->rect();
            // With the slack of 1, a label 100 units wide accepts text 100.8 wide but not 101.5.
            // The message cuts fractions off, so the latter reads as needing 101 against 100. A
            // label that cannot be measured is reported and still goes on to the visibility check.
            if (!extent) {
                fault(name(*w) + " cannot be rendered");
            } else if (extent->width > r.right - r.left + kSlack ||
                       extent->height > r.top - r.bottom + kSlack) {
                fault(name(*w) + " \"" + label->text + "\" needs " + std::to_string(int(extent->width)) +
                      "x" + std::to_string(int(extent->height)) + " but has " +
                      std::to_string(int(r.right - r.left)) + "x" + std::to_string(int(r.top - r.bottom)));
            }
            // An empty label shows nothing, so it does not matter what covers it.
            if (label->text.empty()) continue;
            if (auto why = layoutFault(world, *w, bannerRects, canvas)) fault(name(*w) + " is " + *why);
            continue;
        }
        // Controls that take no input at the moment are passed over, as the player is not meant to
        // press them now.
        if (!w->takesInput() || !isControl(*w)) continue;
        if (auto why = layoutFault(world, *w, bannerRects, canvas)) fault(name(*w) + " is " + *why);
    }
    for (const desktop::UiLayer& layer : desktop::UiLayers::inDrawOrder(world)) {
        // A layer without a widget is taken to carry a steering wheel; the wheel pointer is used
        // without a test.
        const engine::SceneObject& o = layer.widget ? layer.widget->object() : layer.wheel->object();
        if (!underCanvas(o)) fault(o.path() + " is drawn on the canvas but is no part of one");
    }
    return faults;
}

}  // namespace layouttest
