/*
 * Draws the town's scenery, and the bay, gate and arrow, as boxes, tubes, quads and triangles
 * appended to a ModelBuilder. The functions that take a builder add one object to a node the
 * caller has made, so a block's buildings, trees and paving end up in one model; the ones that
 * return ModelData fill a builder of their own. Nothing is kept between calls, so equal arguments
 * give equal geometry. Buildings, trunks, lamp posts and the shelter have colliders in town.cpp
 * with sizes of their own, so a dimension changed here has to be changed there too.
 */
#include "town_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "texture_atlas.h"
#include "town_plan.h"

namespace content {

namespace {

using Tile = TextureAtlas::Tile;

// Nominal sizes only: buildingArt rounds a wall to whole storeys and bays, then stretches the
// tiles to fill it. A height of 18 is 5.6 storeys, so it gets 6 of 3.0 each.
constexpr double kStorey = 3.2;
constexpr double kBay = 3.4;
constexpr double kMarkingHeight = 0.018;  // Over the asphalt's top at 0.01.
// Level with the top of the road colliders in town.cpp, which are 0.1 thick and centred at -0.04,
// so what rests on them meets the drawn asphalt.
constexpr double kRoadTop = 0.01;

// Puts the tint in the material's name, so one kind of material in two colours has two names.
// Tints that agree to two decimals share a name, and text past 63 characters is cut.
std::string colourName(const std::string& what, Rgb c) {
    char text[64];
    std::snprintf(text, sizeof text, "%s %.2f %.2f %.2f", what.c_str(), c.r, c.g, c.b);
    return text;
}

// A tint of {1, 1, 1} leaves the tile its own colours, as grass, awnings and the stop sign need;
// another tint colours the tile's light parts.
int atlasMaterial(ModelBuilder& b, const std::string& what, Rgb tint) {
    return b.material(colourName(what, tint), tint, b.texture(TextureAtlas::kUri));
}

int plain(ModelBuilder& b, const std::string& what, Rgb tint) {
    return b.material(colourName(what, tint), tint);
}

// With {0, 1, 0} as `b` and a level `a`, the result is `a` after a quarter turn about the
// vertical: {x, 0, z} becomes {-z, 0, x}. A unit vector stays one, so callers scale the result
// directly by distances.
Vec cross(Vec a, Vec b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// Calls `run(first, end)` for each run of neighbours among 0..count-1 that `key` gives one value.
template <class Key, class Run>
void forEachRun(int count, Key key, Run run) {
    // `key` is asked repeatedly for the same index, so it must answer alike each time. With keys A
    // A B A A the runs are (0, 2), (2, 3) and (3, 5); a count of 0 gives none.
    for (int first = 0; first < count;) {
        int end = first + 1;
        while (end < count && key(end) == key(first))
            ++end;
        run(first, end);
        first = end;
    }
}

// A wall facing `out`, its bottom middle at `foot`, `width` by `height`, in tiles `across` by `up`;
// `tile(column, row)` picks each tile, row 0 at the ground. A run of the same tile along a row is one
// quad that repeats it.
template <class PickTile>
void wall(ModelBuilder& b, int node, int material, Vec foot, Vec out, double width, double height, int across,
          int up, PickTile tile) {
    Vec right = cross(out, {0, 1, 0});  // As a viewer facing the wall sees it.
    for (int row = 0; row < up; ++row) {
        auto kind = [&](int col) { return tile(col, row); };
        forEachRun(across, kind, [&](int col, int end) {
            // One run's right edge and the next run's left edge come from the same expression, so
            // they meet without a crack. For a wall 17 wide in 5 bays, column 2 spans -1.7 to 1.7.
            double x0 = -width / 2 + width * col / across, x1 = -width / 2 + width * end / across;
            double y0 = height * row / up, y1 = height * (row + 1) / up;
            Vec a = foot + right * x0 + Vec{0, y0, 0}, bb = foot + right * x1 + Vec{0, y0, 0};
            Vec c = foot + right * x1 + Vec{0, y1, 0}, d = foot + right * x0 + Vec{0, y1, 0};
            // Corners go bottom left, bottom right, top right, top left as seen from in front. The
            // other quads and triangles here keep that turning direction, which decides the side
            // they face, and repeats run along the first edge.
            b.quad(node, material, a, bb, c, d, TextureAtlas::repeated(kind(col), end - col));
        });
    }
}

// `base` is the bottom middle of the building and `height` its wall height, so the roof starts at
// the wall tops. A square plan counts as wide and gets its ridge along x.
void gableRoof(ModelBuilder& b, int node, Vec base, double width, double depth, double height, Rgb roof) {
    int tiles = atlasMaterial(b, "roof", roof);
    int gable = plain(b, "gable", {0.85, 0.82, 0.78});
    // The slopes overhang the walls by 0.3 on every side. A house 12 by 10 rises 3.5 above its
    // walls, and its slopes reach 6.3 and 5.3 from the middle.
    double rise = std::min(width, depth) * 0.35, hw = width / 2 + 0.3, hd = depth / 2 + 0.3;
    Vec top = base + Vec{0, height, 0};
    // The ridge runs along the longer side.
    if (width >= depth) {
        Vec r0 = top + Vec{-hw, rise, 0}, r1 = top + Vec{hw, rise, 0};
        b.quad(node, tiles, top + Vec{hw, 0, hd}, top + Vec{-hw, 0, hd}, r0, r1,
               TextureAtlas::uv(Tile::RoofTiles));
        b.quad(node, tiles, top + Vec{-hw, 0, -hd}, top + Vec{hw, 0, -hd}, r1, r0,
               TextureAtlas::uv(Tile::RoofTiles));
        // The gables stand in the wall's plane, not at the overhang. They start from the narrower
        // wall width and reach the same ridge height, so they stay under the slopes and touch them
        // only at the ridge.
        b.triangle(node, gable, top + Vec{width / 2, 0, -depth / 2}, top + Vec{width / 2, 0, depth / 2},
                   top + Vec{width / 2, rise, 0});
        b.triangle(node, gable, top + Vec{-width / 2, 0, depth / 2}, top + Vec{-width / 2, 0, -depth / 2},
                   top + Vec{-width / 2, rise, 0});
    } else {
        Vec r0 = top + Vec{0, rise, -hd}, r1 = top + Vec{0, rise, hd};
        b.quad(node, tiles, top + Vec{hw, 0, -hd}, top + Vec{hw, 0, hd}, r1, r0,
               TextureAtlas::uv(Tile::RoofTiles));
        b.quad(node, tiles, top + Vec{-hw, 0, hd}, top + Vec{-hw, 0, -hd}, r0, r1,
               TextureAtlas::uv(Tile::RoofTiles));
        b.triangle(node, gable, top + Vec{width / 2, 0, depth / 2}, top + Vec{-width / 2, 0, depth / 2},
                   top + Vec{0, rise, depth / 2});
        b.triangle(node, gable, top + Vec{-width / 2, 0, -depth / 2}, top + Vec{width / 2, 0, -depth / 2},
                   top + Vec{0, rise, -depth / 2});
    }
}

// The slab lies on the wall tops and the parapet rises 0.6 around it; `plant` adds two machinery
// boxes.
void flatRoof(ModelBuilder& b, int node, Vec base, double width, double depth, double height, Rgb facade,
              bool plant) {
    int slab = plain(b, "roof slab", {0.32, 0.32, 0.34});
    int parapet = plain(b, "parapet", {facade.r * 0.8, facade.g * 0.8, facade.b * 0.8});
    // The slab ends 0.1 inside the walls, halfway through the 0.2 thick parapets, which hide its
    // edges. At a width of 12 it stops at 5.9, with the parapet from 5.8 to 6.0.
    b.standingBox(node, slab, base + Vec{0, height + 0.05, 0}, {width - 0.2, 0.1, depth - 0.2});
    b.standingBox(node, parapet, base + Vec{0, height + 0.3, width > 0 ? depth / 2 - 0.1 : 0},
                  {width + 0.2, 0.6, 0.2});
    b.standingBox(node, parapet, base + Vec{0, height + 0.3, -depth / 2 + 0.1}, {width + 0.2, 0.6, 0.2});
    b.standingBox(node, parapet, base + Vec{width / 2 - 0.1, height + 0.3, 0}, {0.2, 0.6, depth});
    b.standingBox(node, parapet, base + Vec{-width / 2 + 0.1, height + 0.3, 0}, {0.2, 0.6, depth});
    if (plant) {
        int metal = plain(b, "roof plant", {0.7, 0.72, 0.74});
        // Positions scale with the plan but the boxes don't, so a much smaller plan than the 10 by
        // 10 minimum in town.cpp would push them into the parapet. The bottom sits at 0.05, sunk
        // in the slab.
        b.standingBox(node, metal, base + Vec{width * 0.15, height + 0.8, -depth * 0.1}, {3, 1.5, 2.4});
        b.standingBox(node, metal, base + Vec{-width * 0.2, height + 0.5, depth * 0.2}, {1.6, 1, 1.6});
    }
}

// A striped awning along a shop front, sloping down away from the wall: its top, its underside and
// its front edge, each one quad repeating the stripes.
void awning(ModelBuilder& b, int node, Vec foot, Vec out, double width, Tile cloth) {
    int material = atlasMaterial(b, "awning", {1, 1, 1});
    Vec right = cross(out, {0, 1, 0});
    constexpr double kReach = 1.33, kDrop = 0.43, kThick = 0.08, kStripePair = 2.4;
    // The cloth leaves the wall at 3.22, about one nominal storey up, and its outer edge hangs at
    // 2.79.
    Vec inner = foot + Vec{0, 3.22, 0}, outer = foot + out * kReach + Vec{0, 3.22 - kDrop, 0};
    Vec half = right * (width / 2), up{0, kThick / 2, 0};
    // A tile holds one coloured and one white stripe, so each repeat covers 2.4. A front 15 wide
    // has an awning of 14.4 and exactly 6 repeats; other widths may end partway through a stripe.
    UvRect stripes = TextureAtlas::repeated(cloth, width / kStripePair);
    b.quad(node, material, outer - half + up, outer + half + up, inner + half + up, inner - half + up,
           stripes);
    b.quad(node, material, inner - half - up, inner + half - up, outer + half - up, outer - half - up,
           stripes);
    b.quad(node, material, outer - half - up, outer + half - up, outer + half + up, outer - half + up,
           stripes);
}

}  // namespace

// `base` is the bottom middle measured from the block's centre, as the street test below relies
// on. `variant` must not be negative, because its remainders index the awning and roof tables.
void buildingArt(ModelBuilder& b, int node, Vec base, Vec size, Rgb facade, Archetype kind, int variant) {
    double width = size.x, height = size.y, depth = size.z;
    int floors = std::max(1, static_cast<int>(std::lround(height / kStorey)));
    int walls = atlasMaterial(b, kind == Archetype::Office ? "glass" : "facade",
                              kind == Archetype::Office ? Rgb{0.85, 0.9, 0.95} : facade);
    const Vec outs[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    for (Vec out : outs) {
        double span = out.x != 0 ? depth : width;
        Vec foot = base + Vec{out.x * width / 2, 0, out.z * depth / 2};
        int bays = std::max(1, static_cast<int>(std::lround(span / kBay)));
        // A face is on the street when it points away from the block's centre. A building at
        // negative x and z has its -x and -z faces on the street; one exactly at the centre has
        // all four.
        bool street = (out.x != 0 && (base.x == 0 || (out.x > 0) == (base.x > 0))) ||
                      (out.z != 0 && (base.z == 0 || (out.z > 0) == (base.z > 0)));
        wall(b, node, walls, foot, out, span, height, bays, floors, [&](int col, int row) {
            switch (kind) {
                case Archetype::Office:
                    // The middle bay is bays / 2 rounded down: the third of 5, and also the third
                    // of 4. The one ShopFront tile there serves as the office's entrance.
                    return row == 0 && col == bays / 2 && street ? Tile::ShopFront : Tile::Office;
                case Archetype::Shop:
                    // The ground floor is one tile kind right across, so wall() draws it as a
                    // single quad.
                    if (row == 0) return street ? Tile::ShopFront : Tile::Door;
                    return Tile::Window;
                case Archetype::Flats:
                    // Flats have a door on all four sides, unlike houses, whose door is on street
                    // faces only.
                    if (row == 0) return col == bays / 2 ? Tile::Door : Tile::Window;
                    // Balconies fill every second storey above the ground: rows 2, 4 and so on for
                    // an even variant, rows 1, 3 and so on for an odd one.
                    return (row + variant) % 2 == 0 && street ? Tile::Balcony : Tile::Window;
                case Archetype::House:
                    if (row == 0 && col == bays / 2 && street) return Tile::Door;
                    return variant % 2 ? Tile::Brick : Tile::Window;
            }
            // Reached only if `kind` is none of the cases above; the lambda must still return a
            // tile.
            return Tile::Window;
        });
        if (kind == Archetype::Shop && street) {
            const Tile awnings[] = {Tile::AwningRed, Tile::AwningGreen, Tile::AwningBlue, Tile::AwningAmber};
            awning(b, node, foot, out, span - 0.6, awnings[variant % 4]);
        }
    }
    if (kind == Archetype::House) {
        const Rgb roofs[] = {{0.62, 0.28, 0.2}, {0.35, 0.35, 0.38}, {0.5, 0.32, 0.22}};
        gableRoof(b, node, base, width, depth, height, roofs[variant % 3]);
    } else {
        flatRoof(b, node, base, width, depth, height,
                 kind == Archetype::Office ? Rgb{0.5, 0.55, 0.6} : facade,
                 kind == Archetype::Office || variant % 3 == 0);
    }
}

// Returns the crown's bounding box measured from `base`, not from the node, since the caller hangs
// the crown's collider under a tree node placed at `base`. `shape` must not be negative; its
// remainder by 3 picks both the green and the form.
CrownBounds treeArt(ModelBuilder& b, int node, Vec base, int shape) {
    int bark = plain(b, "bark", {0.4, 0.28, 0.16});
    const Rgb greens[] = {{0.22, 0.5, 0.2}, {0.3, 0.55, 0.18}, {0.18, 0.42, 0.22}};
    int leaves = plain(b, "leaves", greens[shape % 3]);
    b.tube(node, bark, base + Vec{0, 1.5, 0}, {0.35, 3, 0.35}, 7);
    // Inside out to begin with, so the first clump replaces both corners whatever its place.
    Vec low{1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9};
    // Draws at `base + centre` but widens the bounds by `centre` alone, which keeps them relative
    // to `base`. Leaves added without going through here would be missing from the collider.
    auto clump = [&](Vec centre, Vec size, int rings, int segments) {
        b.sphere(node, leaves, base + centre, size, rings, segments);
        low = {std::min(low.x, centre.x - size.x / 2), std::min(low.y, centre.y - size.y / 2),
               std::min(low.z, centre.z - size.z / 2)};
        high = {std::max(high.x, centre.x + size.x / 2), std::max(high.y, centre.y + size.y / 2),
                std::max(high.z, centre.z + size.z / 2)};
    };
    switch (shape % 3) {
        case 0:
            clump({0, 4.2, 0}, {3.4, 3, 3.4}, 4, 7);
            break;
        case 1:
            clump({0, 5, 0}, {1.9, 5.5, 1.9}, 5, 6);
            break;
        default:
            clump({0.6, 3.9, 0.3}, {2.4, 2.2, 2.4}, 3, 6);
            clump({-0.7, 4.3, -0.2}, {2.2, 2.2, 2.2}, 3, 6);
            clump({0, 5.1, 0.1}, {2, 1.8, 2}, 3, 6);
            break;
    }
    // For the three-clump form the corners are {-1.8, 2.8, -1.3} and {1.8, 6, 1.5}, giving a
    // centre of {0, 4.4, 0.1} and a size of {3.6, 3.2, 2.8}.
    return {(low + high) * 0.5, high - low};
}

// `yaw` is in degrees: 0 reaches the arm toward +z and 90 toward +x, which is how town.cpp turns
// it over the road beside the post.
void lampPostArt(ModelBuilder& b, int node, Vec base, double yaw) {
    int metal = plain(b, "lamp metal", {0.22, 0.24, 0.26});
    int glow = b.material("street lamp glow", {1, 0.95, 0.8}, -1, {0.6, 0.55, 0.4});
    double s = std::sin(yaw * 3.14159265 / 180), c = std::cos(yaw * 3.14159265 / 180);
    Vec reach{s * 1.4, 0, c * 1.4};
    b.cylinder(node, metal, base + Vec{0, 2.5, 0}, {0.15, 5, 0.15}, {}, 8);
    // The arm is 1.5 long about the middle of a 1.4 reach, so it starts inside the post and ends
    // inside the lamp head.
    b.box(node, metal, base + reach * 0.5 + Vec{0, 5, 0}, {0.08, 0.08, 1.5}, {0, yaw, 0});
    b.box(node, metal, base + reach + Vec{0, 4.95, 0}, {0.35, 0.15, 0.6}, {0, yaw, 0});
    // The head's underside is at 4.875 and this panel spans 4.84 to 4.88, so it shows below the
    // head while still touching it.
    b.box(node, glow, base + reach + Vec{0, 4.86, 0}, {0.28, 0.04, 0.5}, {0, yaw, 0});
}

// At yaw 0 the bench is long in x; at 90 it is long in z, as in the shelter.
void benchArt(ModelBuilder& b, int node, Vec centre, double yaw) {
    int wood = plain(b, "bench wood", {0.5, 0.33, 0.2});
    int metal = plain(b, "bench metal", {0.2, 0.2, 0.22});
    b.box(node, wood, centre + Vec{0, 0.45, 0}, {1.8, 0.06, 0.45}, {0, yaw, 0});
    b.box(node, wood, centre + Vec{0, 0.75, 0}, {1.8, 0.3, 0.05}, {0, yaw, 0});
    for (double x : {-0.8, 0.8}) {
        double s = std::sin(yaw * 3.14159265 / 180), c = std::cos(yaw * 3.14159265 / 180);
        // Turning the box doesn't move it, so the leg's offset along the seat is turned by hand:
        // at yaw 90 the leg for x = 0.8 lands at z = -0.8.
        b.standingBox(node, metal, centre + Vec{x * c, 0.22, -x * s}, {0.06, 0.45, 0.45}, {0, yaw, 0});
    }
}

void binArt(ModelBuilder& b, int node, Vec base) {
    b.tube(node, plain(b, "bin", {0.15, 0.35, 0.2}), base + Vec{0, 0.45, 0}, {0.5, 0.9, 0.5}, 10);
    // The lid spans 0.89 to 0.95, closing over the body's top at 0.9 and reaching slightly past
    // its sides.
    b.cylinder(node, plain(b, "bin lid", {0.1, 0.1, 0.1}), base + Vec{0, 0.92, 0}, {0.55, 0.06, 0.55}, {},
               10);
}

// `from` and `to` should be at one height and at least 2 apart: a shorter fence has no whole gap,
// and the post positions divide by the number of gaps.
void fenceArt(ModelBuilder& b, int node, Vec from, Vec to) {
    int paint = plain(b, "fence", {0.9, 0.9, 0.88});
    Vec along = to - from;
    double len = std::sqrt(along.x * along.x + along.z * along.z);
    // atan2 takes x first because yaw 0 is +z, the direction in which the rails are long.
    double yaw = std::atan2(along.x, along.z) * 180 / 3.14159265;
    Vec mid = (from + to) * 0.5;
    b.box(node, paint, mid + Vec{0, 0.8, 0}, {0.06, 0.08, len}, {0, yaw, 0});
    b.box(node, paint, mid + Vec{0, 0.45, 0}, {0.06, 0.08, len}, {0, yaw, 0});
    // Counts gaps, not posts, hence the <= below. A fence of 35 has 17 gaps of about 2.06 and 18
    // posts, one at each end.
    int posts = static_cast<int>(len / 2);
    for (int p = 0; p <= posts; ++p)
        b.standingBox(node, paint, from + along * (static_cast<double>(p) / posts) + Vec{0, 0.5, 0},
                      {0.1, 1, 0.1});
}

// `length` runs along x. The lines are centred on the bay's edges, so bays set one length apart,
// as in town.cpp, share the line between them.
void parkingBayArt(ModelBuilder& b, int node, Vec centre, double length, double width) {
    int white = plain(b, "bay line", {0.92, 0.92, 0.9});
    for (double end : {-1.0, 1.0})
        b.line(node, white, centre + Vec{end * length / 2, 0, 0}, {0.12, 0.01, width});
    for (double edge : {-1.0, 1.0})
        b.line(node, white, centre + Vec{0, 0, edge * width / 2}, {length, 0.01, 0.12});
}

// Centred on the node's origin, unlike the props, which take a place. `lawn` is half the side of a
// square of grass in the middle, and 0 means none.
void pavementArt(ModelBuilder& b, int node, double size, double height, double lawn) {
    int paving = atlasMaterial(b, "paving", {0.78, 0.76, 0.72});
    int grass = atlasMaterial(b, "grass", {1, 1, 1});
    int kerb = plain(b, "kerb", {0.72, 0.72, 0.7});
    // Tiles are at least 6 wide and stretched to fill the square; `size` must be 6 or more, or
    // there would be no tile to divide by.
    int tiles = static_cast<int>(size / 6);
    double step = size / tiles;
    auto green = [&](int i, int j) {
        double x = -size / 2 + (i + 0.5) * step, z = -size / 2 + (j + 0.5) * step;
        // A tile is judged by its middle, so the lawn's edge falls on a tile boundary. With a size
        // of 48 the middles lie at 3, 9, 15 and 21, and a lawn of 17 takes in the first three and
        // reaches 18.
        return lawn > 0 && std::abs(x) < lawn && std::abs(z) < lawn;
    };
    // Each row of tiles along x in runs of paving or grass, one quad a run.
    for (int j = 0; j < tiles; ++j) {
        forEachRun(
            tiles, [&](int i) { return green(i, j); },
            [&](int i, int end) {
                bool grassy = green(i, j);
                double x0 = -size / 2 + i * step, x1 = -size / 2 + end * step, z0 = -size / 2 + j * step;
                b.quad(node, grassy ? grass : paving, {x0, height, z0}, {x1, height, z0},
                       {x1, height, z0 + step}, {x0, height, z0 + step},
                       TextureAtlas::repeated(grassy ? Tile::Grass : Tile::Paving, end - i));
            });
    }
    double k = 0.3;
    for (double side : {-1.0, 1.0}) {
        // The paving runs on beneath the kerb, so the kerb stands 0.01 higher to keep the two
        // surfaces apart. Its outer face is flush with the pavement's edge.
        b.standingBox(node, kerb, {side * (size / 2 - k / 2), height / 2 + 0.005, 0},
                      {k, height + 0.01, size});
        b.standingBox(node, kerb, {0, height / 2 + 0.005, side * (size / 2 - k / 2)},
                      {size, height + 0.01, k});
    }
}

namespace {

// One arm of a junction: the crossing and the stop line on the lane coming in. `out` points along the
// arm away from the junction's middle.
void crossing(ModelBuilder& b, int node, int white, Vec centre, Vec out) {
    Vec across = cross(out, {0, 1, 0});
    double half = kRoadWidth / 2;
    for (int s = 0; s < 6; ++s) {
        double x = -half + 1 + s * (kRoadWidth - 2) / 5.0;
        Vec at = centre + out * (half + 2) + across * x + Vec{0, kMarkingHeight, 0};
        b.decal(node, white, at, out.x != 0 ? Vec{3, 0.01, 0.55} : Vec{0.55, 0.01, 3});
    }
    // Traffic keeps right: the incoming lane is on the left of `out`, seen from the junction.
    Vec line = centre + out * (half + 4.2) - across * (half / 2) + Vec{0, kMarkingHeight, 0};
    // Decals are given no turn, so the sizes swap x and z to suit the arm. This works only for
    // arms along an axis.
    b.decal(node, white, line, out.x != 0 ? Vec{0.4, 0.01, half - 0.4} : Vec{half - 0.4, 0.01, 0.4});
}

// The asphalt, centre dashes and edge lines of one stretch between junctions.
void stretch(ModelBuilder& b, int node, int asphalt, int white, Vec from, Vec to) {
    // `from` and `to` must differ and lie on a line along x or z, since the marking sizes are
    // chosen by testing dir.x.
    Vec along = to - from;
    double len = std::sqrt(along.x * along.x + along.z * along.z);
    Vec dir = along * (1 / len), across = cross(dir, {0, 1, 0});
    double half = kRoadWidth / 2;
    // One quad, its u along the road, repeating the asphalt once a road's width.
    int pieces = std::max(1, static_cast<int>(len / kRoadWidth));
    Vec y{0, kRoadTop, 0};
    // `pieces` is whole, so the asphalt ends on a tile's edge where the junction begins.
    b.quad(node, asphalt, from - across * half + y, to - across * half + y, to + across * half + y,
           from + across * half + y, TextureAtlas::repeated(Tile::Asphalt, pieces));
    Vec size = dir.x != 0 ? Vec{3, 0.01, 0.15} : Vec{0.15, 0.01, 3};
    // Dashes are 3 long with gaps of 3, and stay 7.5 from both ends to clear the crossings and
    // stop lines. A stretch of 48 has five, starting at 7.5 and ending at 34.5.
    for (double d = 7.5; d + 3 < len - 7.5; d += 6)
        b.line(node, white, from + dir * (d + 1.5) + Vec{0, kMarkingHeight, 0}, size);
    for (double side : {-1.0, 1.0}) {
        Vec edge = dir.x != 0 ? Vec{len, 0.01, 0.15} : Vec{0.15, 0.01, len};
        b.line(node, white, (from + to) * 0.5 + across * (side * (half - 0.35)) + Vec{0, kMarkingHeight, 0},
               edge);
    }
}

}  // namespace

// Names a node of the roads model. town.cpp uses the same function to tie its mesh names to these
// nodes, so both sides follow a change here.
std::string roadPiece(int i, int j) {
    return "Roads " + std::to_string(i) + " " + std::to_string(j);
}

namespace {

// Which piece of the roads a point of the town falls in.
int pieceAlong(double at) {
    double across = 2 * kTownHalf + kRoadWidth;
    // Clamping keeps the far edge in the last piece. With 3 pieces over 300, a point at 60 gives
    // 210 / 100, so piece 2, while 150 would give 3 and is held at 2.
    int piece = static_cast<int>(std::floor((at + across / 2) / (across / kRoadPieces)));
    return std::clamp(piece, 0, kRoadPieces - 1);
}

}  // namespace

engine::ModelData roadsModel() {
    ModelBuilder b;
    // Comes before the first material or node, as in the other models that use it.
    b.paintVertices();
    int asphalt = atlasMaterial(b, "asphalt", {0.36, 0.36, 0.38});
    int junctionTop = atlasMaterial(b, "junction", {0.4, 0.4, 0.42});
    int white = plain(b, "road paint", {0.92, 0.92, 0.9});
    int pieces[kRoadPieces][kRoadPieces];
    for (int i = 0; i < kRoadPieces; ++i)
        for (int j = 0; j < kRoadPieces; ++j)
            pieces[i][j] = b.node(roadPiece(i, j));
    auto pieceAt = [&](Vec at) { return pieces[pieceAlong(at.x)][pieceAlong(at.z)]; };
    // A whole stretch goes to the piece holding its midpoint, so it may reach over the border into
    // the next piece but is drawn once.
    auto road = [&](Vec from, Vec to) { stretch(b, pieceAt((from + to) * 0.5), asphalt, white, from, to); };
    double half = kRoadWidth / 2;
    for (int k = 0; k <= kBlocks; ++k) {
        for (int s = 0; s < kBlocks; ++s) {
            // Stretches stop half a road's width short of each junction's middle, leaving a square
            // for the junction's own quad instead of overlapping it.
            road(Vec{roadAt(s) + half, 0, roadAt(k)}, Vec{roadAt(s + 1) - half, 0, roadAt(k)});
            road(Vec{roadAt(k), 0, roadAt(s) + half}, Vec{roadAt(k), 0, roadAt(s + 1) - half});
        }
    }
    for (int i = 0; i <= kBlocks; ++i) {
        for (int j = 0; j <= kBlocks; ++j) {
            Vec c = junction(i, j);
            int node = pieceAt(c);
            Vec y{0, kRoadTop, 0};
            b.quad(node, junctionTop, c + Vec{-half, 0, -half} + y, c + Vec{half, 0, -half} + y,
                   c + Vec{half, 0, half} + y, c + Vec{-half, 0, half} + y, TextureAtlas::uv(Tile::Asphalt));
            // The outermost roads have no arm leading out of town, so a corner junction gets two
            // crossings, one on an edge three, and an inner one four.
            if (i < kBlocks) crossing(b, node, white, c, {1, 0, 0});
            if (i > 0) crossing(b, node, white, c, {-1, 0, 0});
            if (j < kBlocks) crossing(b, node, white, c, {0, 0, 1});
            if (j > 0) crossing(b, node, white, c, {0, 0, -1});
        }
    }
    return b.model();
}

// The origin is on the pavement with the road toward -x. The back wall, bench and sign pole must
// stay in line with the colliders that town.cpp sets at the same stop.
engine::ModelData shelterModel() {
    ModelBuilder b;
    b.paintVertices();
    int node = b.node("Shelter");
    int frame = plain(b, "shelter frame", {0.25, 0.35, 0.45});
    int glass = b.glass("shelter glass", {0.55, 0.7, 0.8}, 0.3);
    int sign = atlasMaterial(b, "stop sign", {1, 1, 1});
    b.box(node, glass, {1.2, 1.25, 0}, {0.05, 2.1, 4.9});
    b.box(node, glass, {0.3, 1.25, 2.45}, {1.8, 2.1, 0.05});
    for (double z : {-2.5, 0.0, 2.5})
        b.box(node, frame, {1.2, 1.25, z}, {0.1, 2.5, 0.1});
    b.box(node, frame, {-0.9, 1.25, 2.5}, {0.1, 2.5, 0.1});
    b.box(node, frame, {-0.9, 1.25, -2.5}, {0.1, 2.5, 0.1});
    b.box(node, frame, {0, 2.5, 0}, {2.6, 0.12, 5.4});
    // The strip runs along the roof's road side, whose edge is at -1.3.
    b.box(node, b.material("shelter roof edge", {0.95, 0.75, 0.1}), {-1.3, 2.5, 0}, {0.05, 0.2, 5.4});
    benchArt(b, node, {0.75, 0, 0}, 90);
    b.cylinder(node, frame, {-1.2, 1.5, 3.2}, {0.12, 3, 0.12}, {}, 8);
    // The disc is turned 90 about z so that its flat faces look along x, toward the road and away
    // from it.
    b.cylinder(node, sign, {-1.2, 3, 3.2}, {0.7, 0.05, 0.7}, {0, 0, 90}, 16,
               TextureAtlas::uv(Tile::SignStop));
    return b.model();
}

// The origin is the middle of a bay 3.6 by 20 that runs along z, with the kerb on the +x side.
engine::ModelData bayModel() {
    ModelBuilder b;
    int node = b.node("Bay");
    int paint = b.material("bay paint", {0.95, 0.82, 0.1});
    int text = b.material("bay text", {0.95, 0.82, 0.1}, b.texture(TextureAtlas::kUri), {}, true);
    double hw = 1.8, hl = 10, t = 0.15;
    // Lines are moved in by half their thickness, so their outer edges lie exactly on the bay's
    // bounds.
    b.line(node, paint, {-hw + t / 2, 0, 0}, {t, 0.01, 2 * hl});
    b.line(node, paint, {hw - t / 2, 0, 0}, {t, 0.01, 2 * hl});
    b.line(node, paint, {0, 0, hl - t / 2}, {2 * hw, 0.01, t});
    b.line(node, paint, {0, 0, -hl + t / 2}, {2 * hw, 0.01, t});
    // Zigzags along the kerb side, and "BUS" read by a driver coming in.
    for (int z = 0; z < 8; ++z)
        b.box(node, paint, {hw - 0.45, 0, -hl + 1.5 + z * 2.2}, {0.1, 0.01, 1.4},
              {0, z % 2 ? 25.0 : -25.0, 0});
    UvRect uv = TextureAtlas::uv(Tile::BusText);
    // The letters' bottom edge is at z = 2 and their top at 7, so they read upright to a driver
    // heading toward +z. At 0.006 they lie just over the zigzags, whose tops are at 0.005.
    b.quad(node, text, {-1.4, 0.006, 2}, {1.4, 0.006, 2}, {1.4, 0.006, 7}, {-1.4, 0.006, 7}, uv);
    return b.model();
}

// The origin is halfway up the posts, which run from -2 to 2, so the model has to be placed 2
// above the ground it stands on.
engine::ModelData gateModel(double width) {
    ModelBuilder b;
    int node = b.node("Gate");
    int green = b.material("gate green", {0.1, 0.75, 0.3}, -1, {0.05, 0.3, 0.1});
    int white = b.material("gate white", {0.95, 0.95, 0.95}, -1, {0.25, 0.25, 0.25});
    for (double side : {-1.0, 1.0}) {
        for (int s = 0; s < 8; ++s)
            b.box(node, s % 2 ? white : green, {side * width / 2, -2 + 0.25 + s * 0.5, 0}, {0.3, 0.5, 0.3});
    }
    b.box(node, green, {0, 2, 0}, {width, 0.6, 0.1});
    // Seven chevrons 1.5 apart, whatever the width, reach about 4.9 to either side, so a gate
    // narrower than about 10 would leave some hanging past the beam. They lie on the beam's +z
    // face only.
    for (int c = -3; c <= 3; ++c) {
        b.box(node, white, {c * 1.5 - 0.2, 2, 0.06}, {0.12, 0.55, 0.02}, {0, 0, 35});
        b.box(node, white, {c * 1.5 + 0.2, 2, 0.06}, {0.12, 0.55, 0.02}, {0, 0, -35});
    }
    return b.model();
}

engine::ModelData arrowModel() {
    ModelBuilder b;
    int node = b.node("Arrow");
    int m = b.material("arrow", {1, 1, 1}, -1, {0.1, 0.25, 0.1});
    // The shaft runs from z = -0.6 to 0.1, where the head's base begins, and is as thick as the
    // head.
    b.box(node, m, {0, 0, -0.25}, {0.22, 0.1, 0.7});
    // The head: a flat triangle with sides, pointing along +z.
    double y0 = -0.05, y1 = 0.05;
    Vec l{-0.36, 0, 0.1}, r{0.36, 0, 0.1}, tip{0, 0, 0.65};
    auto at = [](Vec v, double y) { return Vec{v.x, y, v.z}; };
    b.triangle(node, m, at(l, y1), at(r, y1), at(tip, y1));
    // The same triangle in reverse order, so that it faces down.
    b.triangle(node, m, at(l, y0), at(tip, y0), at(r, y0));
    b.quad(node, m, at(tip, y0), at(l, y0), at(l, y1), at(tip, y1));
    b.quad(node, m, at(r, y0), at(tip, y0), at(tip, y1), at(r, y1));
    b.quad(node, m, at(l, y0), at(r, y0), at(r, y1), at(l, y1));
    return b.model();
}

}  // namespace content
