/*
 * Gathers the texels that casters cover, as rectangles to be restored later. addFootprint() turns
 * a circle into a rectangle, add() merges it with those it meets, and takeStale() hands the list
 * over and empties it. While whole_ is set footprints are dropped, as the answer is the full map
 * anyway.
 */
#include "desktop/render/shadow_patches.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Inclusive, so rectangles that only share an edge are merged too.
bool overlap(const ShadowPatches::Rect& a, const ShadowPatches::Rect& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

ShadowPatches::Rect joined(const ShadowPatches::Rect& a, const ShadowPatches::Rect& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void ShadowPatches::addFootprint(float centreX, float centreY, float radius) {
    if (whole_) return;
    float half = static_cast<float>(size_) * 0.5f;
    // On a map of 1024, -0.5 rounded down gives texel 256 - 1 = 255, and 0.5 rounded up gives 768
    // + 1 = 769.
    auto texel = [&](float ndc, float toward) {
        float t = (ndc + 1) * half;
        int whole = static_cast<int>(toward < 0 ? std::floor(t) - 1 : std::ceil(t) + 1);
        return std::clamp(whole, 0, size_);
    };
    Rect r{texel(centreX - radius, -1), texel(centreY - radius, -1), texel(centreX + radius, 1),
           texel(centreY + radius, 1)};
    // A circle well off the map clamps to no width or no height and adds nothing.
    if (r.x0 < r.x1 && r.y0 < r.y1) add(r);
}

void ShadowPatches::add(Rect r) {
    // Overlapping patches become one: a bus is a dozen parts over one patch of ground, and each copy is
    // a call of its own.
    for (bool merged = true; merged;) {
        // The grown rectangle may now reach patches already passed over, so the search starts
        // again after each merge.
        merged = false;
        for (auto it = rects_.begin(); it != rects_.end(); ++it) {
            if (!overlap(*it, r)) continue;
            r = joined(*it, r);
            rects_.erase(it);
            merged = true;
            break;
        }
    }
    rects_.push_back(r);
}

std::vector<ShadowPatches::Rect> ShadowPatches::takeStale() {
    std::vector<Rect> stale;
    if (whole_)
        stale.push_back({0, 0, size_, size_});
    else
        stale.swap(rects_);
    rects_.clear();
    whole_ = false;
    return stale;
}

}  // namespace desktop
