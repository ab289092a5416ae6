/*
 * Tests the bookkeeping that decides which shadow casters stay in a kept map and which are drawn
 * each frame. A frame is beginFrame, a note for each caster with its mesh and matrix, then
 * endFrame, which tells whether the kept map still holds. On false the renderer draws the map anew
 * and calls keepStill, which settles what is kept. The history carried from frame to frame drives
 * the answers, so the order of frames in each test matters.
 */
#include "desktop/render/caster_cache.h"

#include <gtest/gtest.h>

namespace {

using desktop::CasterCache;
using desktop::Mat4;

// Three casters standing still and a mesh they share; frames are noted as the renderer does.
struct CasterCacheTest : testing::Test {
    CasterCache cache;
    // Only the addresses of these are used, as identities for casters and meshes.
    int town = 0, lamp = 0, bus = 0, box = 0, sphere = 0;
    Mat4 here = Mat4::identity();
    Mat4 there = Mat4::translation({1, 0, 0});

    // Stops short of keepStill, so that a test can look at the answer before the map is renewed.
    bool frame(std::initializer_list<std::pair<const int*, Mat4>> casters, const int* mesh = nullptr) {
        cache.beginFrame();
        for (const auto& [caster, model] : casters)
            cache.note(caster, mesh ? mesh : &box, model);
        return cache.endFrame();
    }
    // The renderer's answer to a frame that spoils the kept map.
    bool frameKeeping(std::initializer_list<std::pair<const int*, Mat4>> casters) {
        bool holds = frame(casters);
        if (!holds) cache.keepStill();
        return holds;
    }
};

TEST_F(CasterCacheTest, KeepsWhatNeverMovedAndDrawsTheRestEachFrame) {
    EXPECT_TRUE(frameKeeping({{&town, here}, {&bus, here}})) << "first seen: nothing to keep yet";
    EXPECT_EQ(cache.keptCount(), 0);
    EXPECT_FALSE(frameKeeping({{&town, here}, {&bus, there}})) << "the town held still: worth a map";
    EXPECT_TRUE(cache.kept(&town));
    EXPECT_FALSE(cache.kept(&bus)) << "moved before the map was drawn";
    // The bus goes on moving and stopping; the kept map holds.
    EXPECT_TRUE(frameKeeping({{&town, here}, {&bus, here}}));
    // The bus now stands where it stood a frame ago, which was enough for the town to earn a map.
    // Having moved once, it no longer asks for one.
    EXPECT_TRUE(frameKeeping({{&town, here}, {&bus, here}}));
    EXPECT_TRUE(frameKeeping({{&town, here}, {&bus, there}}));
    EXPECT_FALSE(cache.kept(&bus)) << "once moved, drawn every frame";
}

TEST_F(CasterCacheTest, AKeptCasterThatMovesChangesMeshOrGoesSpoilsTheMap) {
    struct Case {
        const char* what;
        bool (*spoil)(CasterCacheTest&);
    };
    const Case cases[] = {
        {"moved",
         [](CasterCacheTest& t) {
             return t.frame({{&t.town, t.here}, {&t.lamp, t.there}});
         }},
        {"gone",
         [](CasterCacheTest& t) {
             return t.frame({{&t.town, t.here}});
         }},
        {"new mesh",
         [](CasterCacheTest& t) {
             // Noted by hand because frame() gives all casters the same mesh, and here only the
             // lamp's may change.
             t.cache.beginFrame();
             t.cache.note(&t.town, &t.box, t.here);
             t.cache.note(&t.lamp, &t.sphere, t.here);
             return t.cache.endFrame();
         }},
    };
    for (const Case& c : cases) {
        cache = {};
        // The first frame introduces both casters; the second finds them still, returns false and
        // so keeps them.
        frameKeeping({{&town, here}, {&lamp, here}});
        frameKeeping({{&town, here}, {&lamp, here}});
        ASSERT_TRUE(cache.kept(&lamp)) << c.what;
        EXPECT_FALSE(c.spoil(*this)) << c.what;
        cache.keepStill();
        EXPECT_TRUE(cache.kept(&town)) << c.what;
        EXPECT_FALSE(cache.kept(&lamp)) << c.what << ": not kept again";
    }
}

TEST_F(CasterCacheTest, AGoneCasterBackInTheSamePlaceIsNewAndNewcomersWaitForAMap) {
    frameKeeping({{&town, here}, {&lamp, here}});
    frameKeeping({{&town, here}, {&lamp, here}});
    EXPECT_FALSE(frameKeeping({{&town, here}})) << "the lamp went";
    EXPECT_TRUE(frameKeeping({{&town, here}, {&lamp, here}})) << "back: new, not yet worth a map";
    EXPECT_FALSE(cache.kept(&lamp));
    // Starts at 1 for the frame above in which the lamp came back. The loop ends on the frame that
    // asks for a map, by which time frameKeeping has already kept the lamp.
    int waited = 1;
    while (frameKeeping({{&town, here}, {&lamp, here}}))
        ++waited;
    EXPECT_GE(waited, CasterCache::kKeepWait - 1) << "newcomers wait rather than cost a map each";
    EXPECT_TRUE(cache.kept(&lamp));
}

TEST_F(CasterCacheTest, DroppingTheMapKeepsNothingUntilTheNextOne) {
    frameKeeping({{&town, here}});
    frameKeeping({{&town, here}});
    ASSERT_TRUE(cache.kept(&town));
    cache.dropKept();
    EXPECT_FALSE(cache.kept(&town));
    // One frame is enough, unlike for a caster seen for the first time: dropping the map does not
    // forget that the town held still.
    EXPECT_FALSE(frame({{&town, here}})) << "still, and nothing kept: a map is due";
    cache.keepStill();
    EXPECT_TRUE(cache.kept(&town));
}

}  // namespace
