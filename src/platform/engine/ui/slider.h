#pragma once

#include <functional>
#include <vector>

#include "platform/engine/core/event_call.h"
#include "platform/engine/ui/widget.h"

namespace engine {

// A value between a minimum and a maximum, dragged along the widget's width. A change of the value
// runs the listeners bound in scene data, then those added from code, each with the new value.
class Slider : public Widget {
  public:
    static void describe(TypeBuilder<Slider>& t) {
        t.name("Slider")
            .field("minValue", &Slider::minValue)
            .field("maxValue", &Slider::maxValue)
            .field("wholeNumbers", &Slider::wholeNumbers)
            .field("value", &Slider::value_)
            .field("interactable", &Slider::interactable)
            .field("onValueChanged", &Slider::onValueChanged);
        describeRect(t);
    }

    void awake() override;

    // Always within the range (and whole when asked), whatever scene data or a range change left stored.
    float value() const { return fit(value_); }
    // Tells the listeners only when the value actually changes.
    void setValue(float newValue);
    void setValueWithoutNotify(float newValue) { value_ = fit(newValue); }
    // A finger at canvas x: the left edge is the minimum, the right edge the maximum.
    void setFromPointer(float canvasX);
    // The value's place in the range, 0..1, for drawing the handle.
    float normalizedValue() const;

    void addListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }

    bool catchesPointer() const override { return interactable; }

    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    std::vector<EventCall> onValueChanged;

  private:
    float low() const;
    float high() const;
    float fit(float value) const;
    void notify(float value);

    float value_ = 0;
    std::vector<std::function<void(float)>> listeners_;
};

}  // namespace engine
