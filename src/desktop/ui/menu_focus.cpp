#include "desktop/ui/menu_focus.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "desktop/ui/dialog_focus.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/scroll_strip.h"
#include "platform/engine/ui/ui_hit_test.h"

namespace desktop {

namespace {

struct Centre {
    float x, y;
};

Centre centreOf(const engine::Widget& widget) {
    engine::Widget::Rect r = widget.rect();
    return {(r.left + r.right) * 0.5f, (r.bottom + r.top) * 0.5f};
}

// Where to start when nothing is focused: the button at a strip's middle (a strip opens on the entry
// chosen last, so the arrows walk on from there), else the first one.
engine::Button* startingButton(engine::World& world, const std::vector<engine::Button*>& buttons) {
    engine::Button* best = nullptr;
    float bestOff = std::numeric_limits<float>::max();
    for (engine::Button* button : buttons) {
        const engine::ScrollStrip* strip = engine::ScrollStrip::holding(world, button->object());
        if (!strip) continue;
        const float off = std::abs(centreOf(*button).x - centreOf(*strip).x);
        if (off < bestOff) {
            bestOff = off;
            best = button;
        }
    }
    if (best) return best;
    return buttons.empty() ? nullptr : buttons.front();
}

}  // namespace

// Whether the player sees the button once the focus is on it: a strip's button is judged where the
// focus scrolls it to, at the strip's middle, and the strip is put back as it was.
bool MenuFocus::seen(engine::World& world, engine::Button& button) const {
    if (canvas_.width <= 0) return true;
    engine::ScrollStrip* strip = engine::ScrollStrip::holding(world, button.object());
    engine::SceneObject* content = strip ? strip->content.get() : nullptr;
    if (!content) return engine::WidgetVisibility::of(world, button, canvas_, ads_).visible();
    const engine::Vec3 was = content->localPosition();
    strip->centre(button);
    const bool visible = engine::WidgetVisibility::of(world, button, canvas_, ads_).visible();
    content->setLocalPosition(was);
    return visible;
}

// The live buttons the focus may reach: those of the topmost dialog while one is open, else all; once
// the window's canvas is known, only those the player can see in it, clear of the ads.
std::vector<engine::Button*> MenuFocus::reachable(engine::World& world) const {
    std::vector<engine::Button*> all;
    const engine::SceneObject* topDialog = nullptr;
    for (engine::Widget* w : engine::UiHitTest::inDrawOrder(world)) {
        auto* button = dynamic_cast<engine::Button*>(w);
        if (!button || !button->takesInput()) continue;
        if (!seen(world, *button)) continue;
        all.push_back(button);
        if (const engine::SceneObject* dialog = DialogFocus::dialogOf(button->object())) topDialog = dialog;
    }
    if (!topDialog) return all;
    std::vector<engine::Button*> onTop;
    std::copy_if(all.begin(), all.end(), std::back_inserter(onTop),
                 [topDialog](engine::Button* b) { return DialogFocus::dialogOf(b->object()) == topDialog; });
    return onTop;
}

engine::Button* MenuFocus::current(engine::World& world) {
    std::vector<engine::Button*> buttons = reachable(world);
    engine::Button* kept = focused_.get();
    if (kept && std::find(buttons.begin(), buttons.end(), kept) != buttons.end()) return kept;
    focused_ = startingButton(world, buttons);
    return focused_.get();
}

// The nearest button whose centre lies that way; one straight ahead beats a closer one off to the side.
void MenuFocus::move(engine::World& world, Direction direction) {
    shown_ = true;
    engine::Button* from = current(world);
    if (!from) return;
    const Centre origin = centreOf(*from);
    const float dx = direction == Direction::Left ? -1.0f : direction == Direction::Right ? 1.0f : 0.0f;
    const float dy = direction == Direction::Down ? -1.0f : direction == Direction::Up ? 1.0f : 0.0f;
    engine::Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (engine::Button* candidate : reachable(world)) {
        if (candidate == from) continue;
        const Centre c = centreOf(*candidate);
        const float ahead = (c.x - origin.x) * dx + (c.y - origin.y) * dy;
        if (ahead <= 1.0f) continue;
        const float aside = std::abs((c.x - origin.x) * dy - (c.y - origin.y) * dx);
        const float score = ahead + 2.0f * aside;
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    if (!best) return;
    focused_ = best;
    if (engine::ScrollStrip* strip = engine::ScrollStrip::holding(world, best->object()))
        strip->centre(*best);
}

}  // namespace desktop
