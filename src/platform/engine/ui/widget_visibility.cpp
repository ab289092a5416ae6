/*
 * Decides whether a player could see and press a widget, and puts the answer into words. The
 * window size first becomes a canvas size; the widget is then checked against the draw order, its
 * own area, the canvas bounds, the ads and the widgets drawn later, and the first failing check
 * gives the verdict. Cover is tested at the centre point only, so a widget with just a corner
 * hidden still counts as visible.
 */
#include "platform/engine/ui/widget_visibility.h"

#include <algorithm>
#include <sstream>

#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_hit_test.h"

namespace engine {

namespace {

// Rectangles come from float sums of positions and scales; a widget flush with the window's edge is in.
constexpr float kEdgeSlack = 0.5f;

bool hasArea(const Widget::Rect& r) {
    return r.right > r.left && r.top > r.bottom;
}

bool insideCanvas(const Widget::Rect& r, WidgetVisibility::CanvasSize canvas) {
    // On a 1920-wide canvas the limit is 960.5 each way: a right edge at 960.4 passes, one at 961
    // fails.
    float halfW = canvas.width * 0.5f + kEdgeSlack, halfH = canvas.height * 0.5f + kEdgeSlack;
    return r.left >= -halfW && r.right <= halfW && r.bottom >= -halfH && r.top <= halfH;
}

bool holds(const Widget::Rect& r, float x, float y) {
    return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

// What lies on top of a widget is drawn after it. Its own object's other widgets are its backdrop or
// face, and what sits under its object (a panel's buttons, a button's label) is part of it.
bool covers(const Widget& above, const Widget& widget, float x, float y) {
    const SceneObject& own = widget.object();
    const SceneObject& other = above.object();
    if (&other == &own || other.isChildOf(own)) return false;
    // Labels and sliders that are not interactable let a finger through, so they cover nothing.
    return above.takesInput() && above.contains(x, y);
}

std::string span(float from, float to) {
    std::ostringstream out;
    out << from << ".." << to;
    return out.str();
}

}  // namespace

// The smaller ratio fits the whole reference canvas in, and dividing by it widens the other axis:
// 2400x1080 gives scale 1 and a 2400x1080 canvas, 1280x960 gives scale 2/3 and 1920x1440. Sizes
// below 1 count as 1, so a window of size zero never causes a division by zero.
WidgetVisibility::CanvasSize WidgetVisibility::canvasFor(int windowWidth, int windowHeight) {
    float w = static_cast<float>(std::max(windowWidth, 1)), h = static_cast<float>(std::max(windowHeight, 1));
    float scale = std::min(w / Canvas::kReferenceWidth, h / Canvas::kReferenceHeight);
    return {w / scale, h / scale};
}

WidgetVisibility::Verdict WidgetVisibility::of(World& world, const Widget& widget, CanvasSize canvas,
                                               const std::vector<Widget::Rect>& ads) {
    Verdict verdict;
    verdict.rect = widget.rect();
    // Returns a copy of the verdict, so ad and coveredBy must be filled in before the call.
    auto ruled = [&](Reason reason) {
        verdict.reason = reason;
        return verdict;
    };
    std::vector<Widget*> drawn = UiHitTest::inDrawOrder(world);
    // Being in the draw list is the test for active, enabled and under a live canvas.
    auto self = std::find(drawn.begin(), drawn.end(), &widget);
    if (self == drawn.end()) return ruled(Reason::NotShown);
    if (!hasArea(verdict.rect)) return ruled(Reason::NoArea);
    if (!insideCanvas(verdict.rect, canvas)) return ruled(Reason::OutsideWindow);
    float x = (verdict.rect.left + verdict.rect.right) * 0.5f;
    float y = (verdict.rect.bottom + verdict.rect.top) * 0.5f;
    auto ad = std::find_if(ads.begin(), ads.end(), [&](const Widget::Rect& r) { return holds(r, x, y); });
    if (ad != ads.end()) {
        verdict.ad = *ad;
        return ruled(Reason::UnderAd);
    }
    // Searches upward from the widget, so with several covers the lowest one is named.
    auto above = std::find_if(self + 1, drawn.end(), [&](Widget* w) { return covers(*w, widget, x, y); });
    if (above == drawn.end()) return ruled(Reason::Visible);
    verdict.coveredBy = *above;
    return ruled(Reason::Covered);
}

// Asks catchesPointer(), not takesInput(), so a hidden object still has a face to ask about. A
// slider that is not interactable is passed over for an image that catches the pointer.
const Widget* WidgetVisibility::faceOf(const SceneObject& object) {
    std::vector<Widget*> widgets = object.getComponents<Widget>();
    auto control = std::find_if(widgets.begin(), widgets.end(),
                                [](Widget* w) { return w->catchesPointer() && !dynamic_cast<Image*>(w); });
    if (control != widgets.end()) return *control;
    auto shield = std::find_if(widgets.begin(), widgets.end(), [](Widget* w) { return w->catchesPointer(); });
    if (shield != widgets.end()) return *shield;
    return widgets.empty() ? nullptr : widgets.front();
}

// Follows coveredBy for Covered, so that widget must still be alive.
std::string WidgetVisibility::Verdict::describe(CanvasSize canvas) const {
    switch (reason) {
        case Reason::Visible:
            return "visible";
        case Reason::NotShown:
            return "not shown (inactive, disabled or under no active canvas)";
        case Reason::NoArea:
            return "of no size";
        case Reason::OutsideWindow:
            return "outside the window (x " + span(rect.left, rect.right) + ", y " +
                   span(rect.bottom, rect.top) + " of x " + span(-canvas.width * 0.5f, canvas.width * 0.5f) +
                   ", y " + span(-canvas.height * 0.5f, canvas.height * 0.5f) + ")";
        case Reason::UnderAd:
            return "under an ad (x " + span(ad.left, ad.right) + ", y " + span(ad.bottom, ad.top) + ")";
        case Reason::Covered:
            return "covered at its centre by '" + coveredBy->object().path() + "'";
    }
    return "?";
}

}  // namespace engine
