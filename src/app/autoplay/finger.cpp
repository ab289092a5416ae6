/*
 * Looks controls up by path and acts on them. Every lookup goes through object, so a single
 * visibility test covers buttons, sliders and labels alike. Nothing is cached: a returned pointer
 * speaks for the moment of the call, and null has to be expected each time.
 */
#include "app/autoplay/finger.h"

#include "platform/engine/core/scene_object.h"
#include "platform/engine/core/world.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/text.h"

namespace app {

engine::SceneObject* Finger::object(std::string_view path) const {
    engine::SceneObject* object = world_.find(path);
    return object && object->activeInHierarchy() ? object : nullptr;
}

bool Finger::shown(std::string_view path) const {
    return object(path) != nullptr;
}

engine::Button* Finger::button(std::string_view path) const {
    engine::SceneObject* found = object(path);
    auto* control = found ? found->getComponent<engine::Button>() : nullptr;
    // Being visible is not enough: a control that takes no input is reported as absent, so tap
    // cannot click it.
    return control && control->takesInput() ? control : nullptr;
}

engine::Slider* Finger::slider(std::string_view path) const {
    engine::SceneObject* found = object(path);
    auto* control = found ? found->getComponent<engine::Slider>() : nullptr;
    return control && control->takesInput() ? control : nullptr;
}

bool Finger::tap(std::string_view path) const {
    engine::Button* found = button(path);
    // True tells the caller that a click was delivered, not that it had an effect.
    if (found) found->click();
    return found != nullptr;
}

std::string Finger::label(std::string_view path) const {
    engine::SceneObject* found = object(path);
    auto* text = found ? found->getComponent<engine::Text>() : nullptr;
    // A missing label and a blank one look the same to the caller.
    return text ? text->text : std::string();
}

void Finger::putDown(engine::Button& pedal) {
    if (pedal.onPress.empty()) {
        pedal.click();
    } else {
        pedal.hold();
    }
}

void Finger::lift(engine::Button& pedal) {
    pedal.release();
}

}  // namespace app
