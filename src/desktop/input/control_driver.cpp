#include "desktop/input/control_driver.h"

#include <algorithm>

#include "desktop/ui/dialog_focus.h"
#include "desktop/ui/ui_layers.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/ui_hit_test.h"

namespace desktop {

namespace {

std::size_t slot(ControlDriver::Source source) {
    return source == ControlDriver::Source::Keyboard ? 0 : 1;
}

std::size_t slot(ControlAction action) {
    return static_cast<std::size_t>(action);
}

}  // namespace

PointerInput::FingerId ControlDriver::holderId(Source source, ControlAction action) {
    // Below the mouse's id, apart from any touch finger (those are the system's, 0 and up).
    return -1000 - static_cast<PointerInput::FingerId>(slot(source)) * 100 -
           static_cast<PointerInput::FingerId>(slot(action));
}

engine::Button* ControlDriver::findButton(ControlAction action) const {
    if (action == ControlAction::Confirm) return DialogFocus::focusedButton(engine_.world());
    auto names = ControlBindings::buttonNames(action);
    if (names.empty()) return nullptr;
    auto widgets = engine::UiHitTest::inDrawOrder(engine_.world());
    for (std::string_view name : names) {
        // Topmost first: the one the player sees.
        for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
            auto* button = dynamic_cast<engine::Button*>(*it);
            if (button && button->takesInput() && button->object().name() == name) return button;
        }
    }
    return nullptr;
}

void ControlDriver::press(Source source, ControlAction action, engine::Key key) {
    writeKey(source, key, true);
    bool& held = held_[slot(source)][slot(action)];
    if (held) return;
    held = true;
    if (action == ControlAction::StatsOverlay) statsOverlay_ = !statsOverlay_;
    if (engine::Button* button = findButton(action)) pointer_.hold(holderId(source, action), *button);
}

void ControlDriver::release(Source source, ControlAction action, engine::Key key) {
    writeKey(source, key, false);
    bool& held = held_[slot(source)][slot(action)];
    if (!held) return;
    held = false;
    pointer_.release(holderId(source, action), true);
}

void ControlDriver::releaseAll() {
    for (std::size_t s = 0; s < 2; ++s) {
        for (int a = 0; a < kControlActionCount; ++a) {
            auto source = s == 0 ? Source::Keyboard : Source::Pad;
            auto action = static_cast<ControlAction>(a);
            if (held_[s][slot(action)]) pointer_.release(holderId(source, action), false);
            held_[s][slot(action)] = false;
        }
        keys_[s].fill(false);
    }
    stick_ = 0;
}

float ControlDriver::steeringAxis() const {
    float axis = stick_;
    for (std::size_t s = 0; s < 2; ++s) {
        if (held_[s][slot(ControlAction::SteerLeft)]) axis -= 1;
        if (held_[s][slot(ControlAction::SteerRight)]) axis += 1;
    }
    return std::clamp(axis, -1.0f, 1.0f);
}

void ControlDriver::apply() {
    auto& input = engine_.system<engine::InputState>();
    for (std::size_t k = 0; k < engine::InputState::kKeyCount; ++k)
        input.setKey(static_cast<engine::Key>(k), keys_[0][k] || keys_[1][k]);
    float axis = steeringAxis();
    // Sent while it is held, so a wheel that appears meanwhile turns too, and once more when it drops
    // to zero; otherwise left alone, so a wheel that the game steers itself is not overridden.
    if (axis == 0 && lastAxis_ == 0) return;
    lastAxis_ = axis;
    engine_.world().forEachObject([axis](engine::SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        auto* wheel = o.getComponent<controls::SteeringWheel>();
        if (wheel && wheel->isActiveAndEnabled()) wheel->setAngleFromAxis(axis);
    });
}

void ControlDriver::writeKey(Source source, engine::Key key, bool down) {
    keys_[slot(source)][static_cast<std::size_t>(key)] = down;
}

}  // namespace desktop
