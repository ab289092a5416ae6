/*
 * Derives a widget's canvas rectangle from its object's world position and scale, and tests points
 * against it with all four edges counting as inside.
 */
#include "platform/engine/ui/widget.h"

#include <cmath>

#include "platform/engine/core/scene_object.h"

namespace engine {

Widget::Rect Widget::rect() const {
    Vec3 centre = object().position();
    Vec3 scale = object().lossyScale();
    // A negative (mirrored) scale would otherwise put left beyond right and make contains() fail
    // for every point.
    float halfWidth = std::abs(width * scale.x) * 0.5f;
    float halfHeight = std::abs(height * scale.y) * 0.5f;
    return {centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight};
}

bool Widget::contains(float x, float y) const {
    Rect r = rect();
    return x >= r.left && x <= r.right && y >= r.bottom && y <= r.top;
}

}  // namespace engine
