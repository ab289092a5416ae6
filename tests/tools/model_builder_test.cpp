/*
 * Checks the geometry that the content tools generate, by counting vertices and triangles and by
 * looking at normals, colours and texture coordinates. ModelBuilder gathers shapes under a node
 * and model() returns the finished meshes and materials, which the tests then take apart. The
 * atlas test checks the tile layout that lets a texture repeat along u, and the building test
 * relies on that repetition to cover a run of equal wall tiles with a single quad.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "model_builder.h"
#include "texture_atlas.h"
#include "town_art.h"

namespace generatortest {
namespace {

using content::ModelBuilder;
using content::TextureAtlas;
using content::Vec;

// Expects the shape to have produced one part and returns a copy of it. With no mesh or no part,
// at() throws, which ends the test instead of reading past the list.
engine::ModelData::Primitive onlyPrimitive(const ModelBuilder& b) {
    const auto primitives = b.model().meshes.at(0).primitives;
    EXPECT_EQ(primitives.size(), 1u);
    return primitives.at(0);
}

// Each face's normal, rounded, once per face of four corners or a triangle's three.
std::set<std::vector<int>> normalsOf(const engine::ModelData::Primitive& p) {
    // Components are scaled by ten and rounded to integers so that tiny float differences do not
    // split one direction into several: straight down becomes {0, -10, 0}, and a component of
    // 0.707 becomes 7.
    std::set<std::vector<int>> normals;
    for (const auto& v : p.vertices)
        normals.insert({static_cast<int>(std::lround(v.normal.x * 10)),
                        static_cast<int>(std::lround(v.normal.y * 10)),
                        static_cast<int>(std::lround(v.normal.z * 10))});
    return normals;
}

struct ShapeCase {
    std::string name;
    std::function<void(ModelBuilder&, int node, int material)> build;
    std::size_t vertices, triangles;
    // Directions in the scaled form of normalsOf that no vertex may have, which tells which faces
    // were dropped and not only how many.
    std::set<std::vector<int>> absentNormals;
};

TEST(ModelBuilderShapes, HiddenFacesAreLeftOutAndTheRestKept) {
    const std::vector<ShapeCase> cases = {
        {"standing box",
         [](ModelBuilder& b, int n, int m) {
             // Five faces of four corners give 20 vertices, and two triangles per face give 10.
             // The bottom is the face left out.
             b.standingBox(n, m, {0, 0.5, 0}, {1, 1, 1});
         },
         20,
         10,
         {{0, -10, 0}}},
        {"line along x",
         [](ModelBuilder& b, int n, int m) {
             // Three faces remain, the top and the two long sides: 3 x 4 = 12 vertices and 3 x 2 =
             // 6 triangles. The two short ends and the underside are dropped.
             b.line(n, m, {}, {3, 0.01, 0.15});
         },
         12,
         6,
         {{0, -10, 0}, {10, 0, 0}, {-10, 0, 0}}},
        {"line along z",
         [](ModelBuilder& b, int n, int m) {
             // The same strip turned by a quarter: the ends to drop now face along z, so the
             // builder has to choose them by the longer side.
             b.line(n, m, {}, {0.15, 0.01, 3});
         },
         12,
         6,
         {{0, -10, 0}, {0, 0, 10}, {0, 0, -10}}},
        {"tube",
         [](ModelBuilder& b, int n, int m) {
             // Seven sides of two triangles give 14. The 16 vertices are two rings of eight, one
             // more than the sides, and the absent up and down normals show that there are no
             // caps.
             b.tube(n, m, {}, {0.4, 3, 0.4}, 7);
         },
         16,
         14,
         {{0, -10, 0}, {0, 10, 0}}},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ModelBuilder b;
        c.build(b, b.node("Shape"), b.material("white", {1, 1, 1}));
        const auto p = onlyPrimitive(b);
        EXPECT_EQ(p.vertices.size(), c.vertices);
        EXPECT_EQ(p.indices.size(), c.triangles * 3);
        for (std::uint32_t i : p.indices)
            ASSERT_LT(i, p.vertices.size());
        std::set<std::vector<int>> normals = normalsOf(p);
        for (const auto& absent : c.absentNormals)
            EXPECT_EQ(normals.count(absent), 0u) << absent[0] << " " << absent[1] << " " << absent[2];
        // An empty set would pass the absence checks above without proving anything.
        EXPECT_FALSE(normals.empty());
    }
}

TEST(ModelBuilderPaint, PlainColoursShareOnePartAndCarryTheirColourAtTheVertices) {
    ModelBuilder b;
    b.paintVertices();
    int node = b.node("Block");
    int red = b.material("red", {1, 0, 0}), green = b.material("green", {0, 1, 0});
    // The last colour is the lamp's light. A vertex colour cannot carry it, so this material must
    // keep a part of its own.
    int lamp = b.material("lamp", {1, 1, 1}, -1, {1, 0.9, 0.6});
    b.box(node, red, {}, {1, 1, 1});
    b.box(node, green, {2, 0, 0}, {1, 1, 1});
    b.box(node, lamp, {4, 0, 0}, {1, 1, 1});
    const engine::ModelData model = b.model();
    const auto& parts = model.meshes.at(0).primitives;
    ASSERT_EQ(parts.size(), 2u) << "the two plain colours in one part, the lamp's light in its own";
    ASSERT_EQ(model.materials.size(), 2u) << "no material is left that no part uses";
    const auto& painted = parts[0];
    // The shared material is white, so that it does not tint the colours stored at the vertices.
    EXPECT_EQ(model.materials.at(static_cast<std::size_t>(painted.material)).baseColor,
              engine::Color::white());
    // Two boxes of six faces with four corners each: 2 x 6 x 4 = 48. The red box was added first
    // and the green one second, so the first vertex is red and the last one green.
    ASSERT_EQ(painted.vertices.size(), 48u);
    EXPECT_EQ(painted.vertices.front().color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(painted.vertices.back().color, (engine::Color{0, 1, 0, 1}));
    const auto& lit = parts[1];
    EXPECT_EQ(model.materials.at(static_cast<std::size_t>(lit.material)).name, "lamp");
    EXPECT_EQ(lit.vertices.front().color, engine::Color::white());
}

TEST(TextureAtlasLayout, EveryTileSpansTheWholeWidthSoARepeatWrapsIntoTheSameTile) {
    desktop::RgbaImage atlas = TextureAtlas::paint();
    EXPECT_EQ(atlas.width, TextureAtlas::kTileSize);
    // Count serves as the number of tiles, so the tile values have to run from 0 without gaps.
    const int tiles = static_cast<int>(TextureAtlas::Tile::Count);
    EXPECT_EQ(atlas.height, tiles * TextureAtlas::kTileSize);
    std::vector<std::pair<double, double>> rows;
    for (int t = 0; t < tiles; ++t) {
        auto tile = static_cast<TextureAtlas::Tile>(t);
        // Repeating may stretch only the u range, to 0 to 3. The v range has to stay that of the
        // single tile, since the tiles are stacked vertically and a change in v would reach into a
        // neighbour.
        content::UvRect once = TextureAtlas::uv(tile), thrice = TextureAtlas::repeated(tile, 3);
        EXPECT_EQ(thrice.u, 0);
        EXPECT_EQ(thrice.width, 3);
        EXPECT_EQ(thrice.v, once.v);
        EXPECT_EQ(thrice.height, once.height);
        rows.push_back({once.v, once.v + once.height});
    }
    // Sorted by v, so that comparing neighbours is enough to find an overlap, whatever order the
    // tiles have in the image.
    std::sort(rows.begin(), rows.end());
    for (std::size_t r = 1; r < rows.size(); ++r)
        EXPECT_LE(rows[r - 1].second, rows[r].first) << "tiles " << r - 1 << " and " << r << " overlap";
}

TEST(BuildingArt, AWallRepeatsARunOfOneTileAsOneQuad) {
    // An office three bays wide and three storeys high: on each face the ground floor is office glass,
    // a shop front and office glass again, and each storey above is one run of office glass.
    ModelBuilder b;
    content::buildingArt(b, b.node("Building"), {}, {10.2, 9.6, 10.2}, {1, 1, 1}, content::Archetype::Office,
                         0);
    const engine::ModelData model = b.model();
    // Points into model, which therefore has to stay alive. The search below tests for names that
    // begin with "glass" and keeps the last match.
    const engine::ModelData::Primitive* walls = nullptr;
    for (const auto& p : model.meshes.at(0).primitives)
        if (model.materials.at(static_cast<std::size_t>(p.material)).name.rfind("glass", 0) == 0) walls = &p;
    ASSERT_NE(walls, nullptr);
    // The ground floor needs three quads because its middle bay differs; the two storeys above
    // need one each.
    constexpr std::size_t kQuadsPerFace = 3 + 2;
    // Four corners, four faces and five quads per face: 80 vertices. One quad per bay would need
    // nine per face, 144 in total.
    EXPECT_EQ(walls->vertices.size(), 4 * 4 * kQuadsPerFace);
    float widest = 0;
    for (const auto& v : walls->vertices)
        widest = std::max(widest, v.u);
    // A run of three bays is one quad whose u goes from 0 to 3, repeating the tile three times.
    EXPECT_FLOAT_EQ(widest, 3);
}

}  // namespace
}  // namespace generatortest
