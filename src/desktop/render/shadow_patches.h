#pragma once

#include <vector>

namespace desktop {

// Where the frame's shadow map differs from the kept one: the texels the moving casters were drawn
// over. Copying the whole kept map back each frame held up the frame's start for a millisecond or
// more on a software renderer, with nothing yet for its drawing threads to do; putting back only what
// the last frame's casters covered takes a few small copies.
class ShadowPatches {
  public:
    // Texels [x0, x1) by [y0, y1) of the map.
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Rect&) const = default;
    };

    explicit ShadowPatches(int mapSize) : size_(mapSize) {}

    // The frame's map no longer holds the kept map anywhere it can be trusted (it was drawn anew, or
    // never copied): the next restore copies all of it.
    void spoilAll() { whole_ = true; }
    // A caster drawn over the map, by its bounding circle in the map's own -1..1 coordinates. Its
    // texels, with one to spare each way for the map's linear filter, join the patches.
    void addFootprint(float centreX, float centreY, float radius);
    // What to copy back from the kept map before this frame's casters are drawn: the whole map, or the
    // patches of overlapping footprints merged. Starts the next frame's count afresh.
    std::vector<Rect> takeStale();

  private:
    void add(Rect r);

    int size_;
    bool whole_ = true;
    std::vector<Rect> rects_;
};

}  // namespace desktop
