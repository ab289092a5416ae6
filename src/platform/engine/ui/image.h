#pragma once

#include <algorithm>

#include "platform/engine/core/asset_ref.h"
#include "platform/engine/core/color.h"
#include "platform/engine/ui/widget.h"

namespace engine {

// A sprite drawn in a widget's rectangle, tinted, and cut to a fill amount (progress bars, timers).
class Image : public Widget {
  public:
    static void describe(TypeBuilder<Image>& t) {
        t.name("Image")
            .field("sprite", &Image::sprite)
            .field("color", &Image::color)
            .field("fillAmount", &Image::fillAmount_)
            .field("raycastTarget", &Image::raycastTarget);
        describeRect(t);
    }

    // Read clamped, since scene data writes the field as it stands.
    float fillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
    void setFillAmount(float amount);

    bool catchesPointer() const override { return raycastTarget; }

    SpriteRef sprite;
    Color color;
    bool raycastTarget = false;

  private:
    float fillAmount_ = 1;
};

}  // namespace engine
