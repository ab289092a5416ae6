/*
 * Ties each finger to whatever it came down on and sends its later moves and its lift there. A
 * touch enters through down, which stores what grab found as a grip; move and up look the grip up
 * by finger and ignore a finger without one. Keys and pad buttons share the same map through hold
 * and release, so one button can have several holders at once. Whichever way a grip ends, letGo
 * undoes its hold on the button, wheel or camera.
 */
#include "desktop/input/pointer_input.h"

#include <algorithm>
#include <cmath>

#include "desktop/ui/ui_layers.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/input_state.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/image.h"
#include "platform/engine/ui/ui_hit_test.h"

namespace desktop {

namespace {

// The topmost wheel under the point, and its place among the layers (-1: none).
std::pair<controls::SteeringWheel*, int> wheelAt(const std::vector<UiLayer>& layers, float x, float y) {
    // Layers come in draw order, so walking from the back meets the topmost wheel first.
    for (int i = static_cast<int>(layers.size()) - 1; i >= 0; --i) {
        auto* wheel = layers[static_cast<std::size_t>(i)].wheel;
        if (wheel && wheel->contains(x, y)) return {wheel, i};
    }
    return {nullptr, -1};
}

// A widget without a layer gets -1, which puts a wheel on any layer in front of it in grab's
// comparison.
int layerOf(const std::vector<UiLayer>& layers, const engine::Widget* widget) {
    auto it =
        std::find_if(layers.begin(), layers.end(), [&](const UiLayer& l) { return l.widget == widget; });
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

}  // namespace

PointerInput::Grip PointerInput::grab(float x, float y) {
    engine::World& world = engine_.world();
    engine::Widget* hit = engine::UiHitTest::topmostAt(world, x, y);
    std::vector<UiLayer> layers = UiLayers::inDrawOrder(world);
    auto [wheel, wheelLayer] = wheelAt(layers, x, y);
    // A wheel's own picture is its backdrop, not a shield in front of it.
    bool wheelOnTop =
        wheel && (!hit || wheelLayer > layerOf(layers, hit) ||
                  (dynamic_cast<engine::Image*>(hit) && UiLayers::wheelAbove(hit->object()) == wheel));
    Grip grip;
    if (wheelOnTop) {
        // If the wheel is already held or refuses the touch, the grip stays empty: the touch is
        // used up and does not fall through to what lies behind.
        if (!wheel->isHeld() && wheel->pointerDown(x, y)) grip.wheel = wheel;
        return grip;
    }
    grip.downX = x;
    if (auto* strip = dynamic_cast<engine::ScrollStrip*>(hit)) {
        strip->beginDrag(x);
        grip.strip = strip;
        grip.scrolling = true;
    } else if (auto* button = dynamic_cast<engine::Button*>(hit)) {
        button->hold();
        grip.button = button;
        // The strip is remembered beside the button, so that a later move can turn the press into
        // a scroll.
        grip.strip = engine::ScrollStrip::holding(world, button->object());
    } else if (auto* slider = dynamic_cast<engine::Slider*>(hit)) {
        slider->setFromPointer(x);
        grip.slider = slider;
    } else if (!hit && !cameraTaken()) {
        // One finger at a time turns the camera; a second one on empty canvas gets an empty grip.
        engine_.system<engine::InputState>().pointerDown(x, y);
        grip.camera = true;
    }
    return grip;
}

void PointerInput::down(FingerId finger, float x, float y) {
    if (grips_.contains(finger)) up(finger, x, y);  // A lost lift: end the old touch first.
    grips_[finger] = grab(x, y);
}

void PointerInput::move(FingerId finger, float x, float y) {
    auto it = grips_.find(finger);
    if (it == grips_.end()) return;
    Grip& grip = it->second;
    if (grip.strip) scroll(finger, grip, x);
    if (auto* slider = grip.slider.get()) slider->setFromPointer(x);
    if (auto* wheel = grip.wheel.get()) wheel->pointerDrag(x, y);
    if (grip.camera) engine_.system<engine::InputState>().pointerMove(x, y);
}

// A finger that came down on a strip's button and then travels is scrolling, not pressing.
void PointerInput::scroll(FingerId finger, Grip& grip, float x) {
    engine::ScrollStrip* strip = grip.strip.get();
    if (!grip.scrolling) {
        // Only sideways travel counts, and below the slop the touch is still a press.
        if (std::abs(x - grip.downX) < engine::ScrollStrip::kSlop) return;
        letGo(finger, grip);  // The button it came down on lets go without a click.
        grip.button = nullptr;
        grip.scrolling = true;
        // The drag starts from where the finger came down, so the travel within the slop is handed
        // to the strip too.
        strip->beginDrag(grip.downX);
    }
    strip->dragTo(x);
}

void PointerInput::up(FingerId finger, float x, float y) {
    auto it = grips_.find(finger);
    if (it == grips_.end()) return;
    Grip grip = it->second;
    // The entry goes before the button is released or clicked, so whatever the click sets off
    // finds this finger free. The copy above keeps the grip usable after the erase.
    grips_.erase(it);
    letGo(finger, grip);
    if (auto* button = grip.button.get(); button && button->contains(x, y)) button->click();
}

void PointerInput::cancelAll() {
    // Emptying the map first means no grip counts as another holder, so letGo releases every
    // button.
    auto grips = std::move(grips_);
    grips_.clear();
    for (const auto& [finger, grip] : grips)
        letGo(finger, grip);
}

void PointerInput::hold(FingerId holder, engine::Button& button) {
    if (grips_.contains(holder)) release(holder, false);
    // A button that takes no input leaves no grip behind, so holds() stays false for this holder.
    if (!button.takesInput()) return;
    button.hold();
    Grip grip;
    grip.button = button;
    grips_[holder] = grip;
}

void PointerInput::release(FingerId holder, bool click) {
    auto it = grips_.find(holder);
    if (it == grips_.end()) return;
    Grip grip = it->second;
    grips_.erase(it);
    letGo(holder, grip);
    if (auto* button = grip.button.get(); button && click) button->click();
}

engine::Button* PointerInput::heldButton(FingerId finger) const {
    auto it = grips_.find(finger);
    return it == grips_.end() ? nullptr : it->second.button.get();
}

void PointerInput::letGo(FingerId finger, const Grip& grip) {
    // A button shared by a finger and a key stays down until the last of them lets go.
    if (auto* button = grip.button.get(); button && !buttonHeldByOther(finger, *button)) button->release();
    if (auto* wheel = grip.wheel.get()) wheel->pointerUp();
    if (grip.camera) engine_.system<engine::InputState>().pointerUp();
}

bool PointerInput::buttonHeldByOther(FingerId finger, const engine::Button& button) const {
    return std::any_of(grips_.begin(), grips_.end(), [&](const auto& entry) {
        // The finger's own entry has to be skipped, because scroll calls letGo while that entry is
        // still in the map.
        return entry.first != finger && entry.second.button.get() == &button;
    });
}

bool PointerInput::cameraTaken() const {
    return std::any_of(grips_.begin(), grips_.end(), [](const auto& entry) { return entry.second.camera; });
}

}  // namespace desktop
