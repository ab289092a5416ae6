#pragma once

#include "platform/engine/core/ref.h"
#include "platform/engine/core/scene_object.h"
#include "platform/engine/ui/widget.h"

namespace engine {

class World;

// A horizontal scroll view: a finger dragged across its rectangle, or across any widget of its content,
// slides the content sideways, held between `minX` and `maxX` (the content's local x). A touch that
// moves less than kSlop stays a tap on the widget it came down on.
class ScrollStrip : public Widget {
  public:
    static constexpr float kSlop = 24;

    static void describe(TypeBuilder<ScrollStrip>& t) {
        t.name("ScrollStrip")
            .field("content", &ScrollStrip::content)
            .field("minX", &ScrollStrip::minX)
            .field("maxX", &ScrollStrip::maxX);
        describeRect(t);
    }

    bool catchesPointer() const override { return true; }

    // The live strip whose content holds `object`, if any: its widgets scroll with it.
    static ScrollStrip* holding(World& world, const SceneObject& object);

    void beginDrag(float x);
    void dragTo(float x);

    // The content's local x, and a new one held between the limits.
    float contentX() const;
    void scrollTo(float x);
    // Slides the content so that one of its widgets sits at the strip's middle, as near as the limits
    // let it: keys and pads walk the strip this way, the chosen widget always in view with its neighbours.
    void centre(const Widget& widget);

    Ref<SceneObject> content;
    float minX = 0;
    float maxX = 0;

  private:
    float grabX_ = 0;
    float grabContentX_ = 0;
};

}  // namespace engine
