/*
 * Keeps a slider's value inside its range and tells listeners when it moves. A pointer position
 * becomes a fraction of the drawn width, then a value, and goes through setValue, so fitting and
 * notifying happen in one place.
 */
#include "platform/engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/core/log.h"
#include "platform/engine/core/scene_object.h"

namespace engine {

void Slider::awake() {
    if (minValue > maxValue) log().error(object().path() + ": Slider minValue is above its maxValue");
}

float Slider::low() const {
    return std::min(minValue, maxValue);
}
float Slider::high() const {
    return std::max(minValue, maxValue);
}

float Slider::fit(float value) const {
    float clamped = std::clamp(value, low(), high());
    return wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::setValue(float newValue) {
    // The old value is read fitted, so correcting an out-of-range stored number counts as no
    // change.
    float before = value();
    value_ = fit(newValue);
    if (value_ != before) notify(value_);
}

void Slider::setFromPointer(float canvasX) {
    if (!takesInput()) return;
    Rect r = rect();
    float span = r.right - r.left;
    float t = span > 0 ? std::clamp((canvasX - r.left) / span, 0.0f, 1.0f) : 0.0f;
    // Uses the ends as declared, not low() and high(): with 10 to 0, a quarter across gives 7.5.
    setValue(minValue + t * (maxValue - minValue));
}

float Slider::normalizedValue() const {
    float span = maxValue - minValue;
    return span != 0 ? (value() - minValue) / span : 0.0f;
}

void Slider::notify(float value) {
    invokeAll(onValueChanged, value);
    auto listeners = listeners_;  // A listener may add or clear listeners.
    for (const auto& listener : listeners)
        listener(value);
}

}  // namespace engine
