#include "desktop/input/control_driver.h"

#include <algorithm>
#include <optional>
#include <vector>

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

engine::Button* ControlDriver::findButton(ControlAction action) {
    if (action == ControlAction::Confirm) return focus_.current(engine_.world());
    if (action == ControlAction::Back) return backButton();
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

// A dialog's way out is whichever of its buttons leaves it without a choice made; one that has none
// (a level's end) is left only by its own buttons.
engine::Button* ControlDriver::backButton() const {
    static constexpr std::string_view kWaysOut[] = {"Resume", "HelpCancel", "Cancel",      "Dismiss",
                                                    "Close",  "Back",       "ObjectiveOk", "No"};
    engine::World& world = engine_.world();
    const engine::SceneObject* top = nullptr;
    std::vector<engine::Button*> live;
    for (engine::Widget* w : engine::UiHitTest::inDrawOrder(world)) {
        auto* button = dynamic_cast<engine::Button*>(w);
        if (!button || !button->takesInput()) continue;
        live.push_back(button);
        if (const engine::SceneObject* dialog = DialogFocus::dialogOf(button->object())) top = dialog;
    }
    auto named = [&](std::string_view name, bool onTop) -> engine::Button* {
        for (auto it = live.rbegin(); it != live.rend(); ++it) {
            if ((*it)->object().name() != name) continue;
            if (!onTop || DialogFocus::dialogOf((*it)->object()) == top) return *it;
        }
        return nullptr;
    };
    if (top) {
        for (std::string_view name : kWaysOut) {
            if (engine::Button* b = named(name, true)) return b;
        }
        return nullptr;
    }
    for (std::string_view name : ControlBindings::buttonNames(ControlAction::Back)) {
        if (engine::Button* b = named(name, false)) return b;
    }
    return nullptr;
}

bool ControlDriver::inMenu() {
    engine::World& world = engine_.world();
    if (DialogFocus::focusedButton(world)) return true;
    if (findButton(ControlAction::Accelerate) || findButton(ControlAction::Brake)) return false;
    for (const UiLayer& layer : UiLayers::inDrawOrder(world)) {
        if (layer.wheel) return false;
    }
    return true;
}

void ControlDriver::press(Source source, ControlAction action, engine::Key key) {
    writeKey(source, key, true);
    bool& held = held_[slot(source)][slot(action)];
    if (held) return;
    held = true;
    if (action == ControlAction::StatsOverlay) statsOverlay_ = !statsOverlay_;
    const bool menu = action != ControlAction::StatsOverlay && inMenu();
    // Driving keys put away the menus' focus frame, which would otherwise stay over the level's buttons.
    if (!menu && action != ControlAction::StatsOverlay) focus_.hide();
    ControlAction meant = menu ? ControlBindings::inMenu(action, source == Source::Pad) : action;
    meant_[slot(source)][slot(action)] = meant;
    using D = MenuFocus::Direction;
    switch (meant) {
        case ControlAction::FocusUp:
            return focus_.move(engine_.world(), D::Up);
        case ControlAction::FocusDown:
            return focus_.move(engine_.world(), D::Down);
        case ControlAction::FocusLeft:
            return focus_.move(engine_.world(), D::Left);
        case ControlAction::FocusRight:
            return focus_.move(engine_.world(), D::Right);
        case ControlAction::Confirm:
            focus_.show();
            break;
        default:
            break;
    }
    if (engine::Button* button = findButton(meant)) pointer_.hold(holderId(source, action), *button);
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
        auto steering = [&](ControlAction a) {
            return held_[s][slot(a)] && meant_[s][slot(a)] == a;  // Not while it moves a menu's focus.
        };
        if (steering(ControlAction::SteerLeft)) axis -= 1;
        if (steering(ControlAction::SteerRight)) axis += 1;
    }
    return std::clamp(axis, -1.0f, 1.0f);
}

// A pedal's button goes away with the controls at a stop and comes back unheld; the key or trigger
// still down takes it again at once, as a finger left on the glass would. So does one that went down
// while the controls were away (it moved the focus then): a player waiting for the doors with a foot
// on the pedal drives off as soon as the pedals are back.
void ControlDriver::retakePedals() {
    std::optional<bool> menu;  // Looked up once, and only when a pedal key is held.
    for (std::size_t s = 0; s < 2; ++s) {
        for (ControlAction pedal : {ControlAction::Accelerate, ControlAction::Brake}) {
            if (!held_[s][slot(pedal)]) continue;
            ControlAction& meant = meant_[s][slot(pedal)];
            if (meant != pedal) {
                if (!menu) menu = inMenu();
                if (*menu) continue;
                meant = pedal;
                focus_.hide();
            }
            auto source = s == 0 ? Source::Keyboard : Source::Pad;
            engine::Button* holding = pointer_.heldButton(holderId(source, pedal));
            if (holding && holding->pressed() && holding->takesInput()) continue;
            if (engine::Button* button = findButton(pedal)) pointer_.hold(holderId(source, pedal), *button);
        }
    }
}

void ControlDriver::apply() {
    retakePedals();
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
