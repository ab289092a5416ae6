#include "platform/engine/ui/image.h"

#include <cmath>

namespace engine {

// A fill computed from a zero time span comes out NaN; an empty bar is what it means.
void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
