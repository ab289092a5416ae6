/*
 * Tests the record of which parts of a shadow map must be copied back from the kept map because
 * moving casters were drawn over them. Footprints are added during a frame, and takeStale hands
 * over their rectangles and empties the record. A new record counts the whole map as stale, so
 * tests of footprints take that away first.
 */
#include "desktop/render/shadow_patches.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace desktop {

// Has to be in the namespace of ShadowPatches, where GoogleTest finds it by argument-dependent
// lookup.
void PrintTo(const ShadowPatches::Rect& r, std::ostream* out) {
    *out << "[" << r.x0 << ", " << r.x1 << ") x [" << r.y0 << ", " << r.y1 << ")";
}

}  // namespace desktop

namespace {

using desktop::ShadowPatches;
using Rect = ShadowPatches::Rect;

constexpr int kSize = 100;  // Texels a side: -1..1 is 0..100, a texel is 0.02.
const std::vector<Rect> kWhole{{0, 0, kSize, kSize}};

TEST(ShadowPatches, TheFirstFrameAndAnySpoiledOneCopyTheWholeMap) {
    ShadowPatches patches(kSize);
    EXPECT_EQ(patches.takeStale(), kWhole) << "never copied yet";
    EXPECT_TRUE(patches.takeStale().empty()) << "nothing moved was drawn";
    patches.addFootprint(0, 0, 0.1f);
    patches.spoilAll();
    EXPECT_EQ(patches.takeStale(), kWhole) << "the kept map was drawn anew after the caster";
}

TEST(ShadowPatches, EachCasterPutsBackItsTexelsWithOneToSpare) {
    struct Case {
        const char* what;
        float x, y, radius;
        std::vector<Rect> stale;
    };
    // Rectangles read x0, y0, x1, y1, with the ends excluded. For the first, 0.013 is texel 50.65
    // and the radius 5 texels, covering 45.65 to 55.65: texels 45 to 55, so 45..56, widened by one
    // each way to 44..57.
    const Case cases[] = {
        {"in the middle", 0.013f, 0.013f, 0.1f, {{44, 44, 57, 57}}},
        {"small", 0.013f, -0.5f, 0.05f, {{47, 21, 55, 29}}},
        {"over the edge, clipped", 0.95f, -0.97f, 0.1f, {{91, 0, 100, 8}}},
        {"wholly off the map", 1.5f, 0, 0.1f, {}},
    };
    for (const Case& c : cases) {
        ShadowPatches patches(kSize);
        patches.takeStale();
        patches.addFootprint(c.x, c.y, c.radius);
        EXPECT_EQ(patches.takeStale(), c.stale) << c.what;
    }
}

TEST(ShadowPatches, OverlappingFootprintsAreCopiedOnceAndApartOnesApart) {
    ShadowPatches patches(kSize);
    patches.takeStale();
    // Texels from the first to one past the last, with one to spare each way.
    patches.addFootprint(-0.49f, 0.013f, 0.1f);  // 19..32 by 44..57.
    patches.addFootprint(0.51f, 0.013f, 0.1f);   // 69..82.
    patches.addFootprint(-0.29f, 0.013f, 0.1f);  // 29..42: overlaps the first.
    // 40..81 by 30..71: overlaps the two on the left, now one, and the one on the right.
    patches.addFootprint(0.21f, 0.013f, 0.38f);
    // One box around all four: 19 comes from the first, 82 from the second and 30..71 from the
    // last.
    EXPECT_EQ(patches.takeStale(), (std::vector<Rect>{{19, 30, 82, 71}}));
    patches.addFootprint(-0.49f, 0.013f, 0.1f);
    patches.addFootprint(0.51f, 0.013f, 0.1f);
    EXPECT_EQ(patches.takeStale(), (std::vector<Rect>{{19, 44, 32, 57}, {69, 44, 82, 57}}));
    EXPECT_TRUE(patches.takeStale().empty()) << "each frame's patches are put back once";
}

}  // namespace
