/*
 * Paints textures pixel by pixel from arithmetic and a small dot font, so every run gives the same
 * pixels. paint() fills one image with a grid of tiles: tilePixel() hands the coordinates within a
 * tile to the painter for its surface, and put() stores the colour as bytes. uv() and repeated()
 * give the part of that image a face should use, so they rest on the same grid as paint(). sign()
 * makes a separate small image with the lettering that the bay and stop sign tiles also use.
 */
#include "texture_atlas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

namespace content {

namespace {

using Tile = TextureAtlas::Tile;
constexpr int kSize = TextureAtlas::kTileSize;
constexpr int kTiles = static_cast<int>(Tile::Count);
// Rounds up, so a last row that is only partly filled still gets its space: 19 tiles in 4 columns
// would need (19 + 3) / 4 = 5 rows. Count must stay the last of the tiles for this to hold.
constexpr int kRows = (kTiles + TextureAtlas::kColumns - 1) / TextureAtlas::kColumns;

struct Pixel {
    double r, g, b, a = 1;
};

// A fixed hash of a pixel, for grain that is the same on every run.
double grain(int x, int y, int salt) {
    // In unsigned arithmetic, where the products may wrap.
    auto h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u ^
             static_cast<std::uint32_t>(salt) * 83492791u;
    // The shift mixes high bits into the low ones, of which only 16 are kept; the result runs from
    // 0 to 1, both included. Each call passes a salt of its own, so the patterns of different
    // surfaces do not line up.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<double>(h & 0xffff) / 65535.0;
}

bool inside(int x, int y, int x0, int y0, int x1, int y1) {
    return x >= x0 && x < x1 && y >= y0 && y < y1;
}

const Pixel kWall{0.93, 0.92, 0.9};
const Pixel kGlass{0.28, 0.38, 0.5};
const Pixel kFrame{0.97, 0.97, 0.97};

Pixel shade(Pixel p, double k) {
    return {p.r * k, p.g * k, p.b * k, p.a};
}

Pixel wallWindow(int x, int y, bool balcony) {
    double g = 0.94 + 0.06 * grain(x, y, 1);
    // y counts from the tile's top row.
    if (inside(x, y, 30, 22, 98, 100)) {
        if (!inside(x, y, 34, 26, 94, 96) || inside(x, y, 62, 26, 66, 96)) return kFrame;
        double sky = 0.25 * (1 - (y - 26) / 70.0);  // The sky's reflection, brighter at the top.
        Pixel p{kGlass.r + sky, kGlass.g + sky, kGlass.b + sky};
        // The railing covers the panes only: rows 71 to 73 are a solid rail, and below it a bar 2
        // wide starts at every eighth pixel.
        if (balcony && y > 70 && (x % 8 < 2 || y < 74)) return {0.2, 0.2, 0.22};
        return p;
    }
    if (inside(x, y, 26, 100, 102, 106)) return {0.75, 0.75, 0.73};  // Sill.
    // The window and the sill have already returned, so the balcony's slab shows only beside and
    // below them.
    if (balcony && inside(x, y, 18, 96, 110, 112)) return {0.7, 0.7, 0.7};
    return shade(kWall, g);
}

Pixel shopFront(int x, int y) {
    if (y < 18) return {0.95, 0.95, 0.95};  // Fascia, tinted by the shop's colour.
    if (y < 22 || x < 6 || x >= 122 || y >= 120) return {0.25, 0.25, 0.27};
    if (inside(x, y, 60, 22, 66, 120)) return {0.25, 0.25, 0.27};
    double sky = 0.3 * (1 - (y - 22) / 98.0);
    return {0.22 + sky, 0.3 + sky, 0.36 + sky};
}

Pixel door(int x, int y) {
    if (inside(x, y, 40, 30, 88, 128)) {
        if (!inside(x, y, 44, 34, 84, 128)) return {0.3, 0.25, 0.2};
        if (inside(x, y, 50, 40, 78, 76)) return kGlass;
        return {0.45, 0.3, 0.18};
    }
    return shade(kWall, 0.94 + 0.06 * grain(x, y, 2));
}

Pixel office(int x, int y) {
    // Three bands of 43 rows need 129, so in a tile of 128 the last is one row short; the
    // reflection starts afresh in each.
    if (x % 32 < 3 || y % 43 < 3) return {0.8, 0.82, 0.85};
    double sky = 0.3 * (1 - (y % 43) / 43.0);
    return {0.3 + sky, 0.42 + sky, 0.52 + sky};
}

Pixel roofTiles(int x, int y) {
    int row = y / 16;
    // Odd rows shift by half a roof tile: their upright joints fall at x = 8, 24 and so on, midway
    // between those of the rows above and below.
    int offset = row % 2 ? 8 : 0;
    bool edge = y % 16 > 13 || (x + offset) % 16 == 0;
    double g = 0.85 + 0.15 * grain(x / 16, row, 3);
    return edge ? Pixel{0.55, 0.55, 0.55} : shade({1, 1, 1}, g);
}

Pixel asphalt(int x, int y) {
    double g = 0.82 + 0.18 * grain(x, y, 4) + 0.05 * grain(x / 8, y / 8, 5);
    // The two grains can add up to 0.82 + 0.18 + 0.05 = 1.05, hence the limit of 1.
    return shade({1, 1, 1}, std::min(g, 1.0));
}

Pixel paving(int x, int y) {
    if (x % 32 < 2 || y % 32 < 2) return {0.7, 0.7, 0.7};
    return shade({1, 1, 1}, 0.9 + 0.1 * grain(x / 32, y / 32, 6) - 0.04 * grain(x, y, 7));
}

Pixel grass(int x, int y) {
    double g = 0.75 + 0.25 * grain(x, y, 8);
    return {0.32 * g, 0.56 * g, 0.25 * g};
}

Pixel leaves(int x, int y) {
    double g = 0.6 + 0.4 * grain(x / 4, y / 4, 9);
    return shade({1, 1, 1}, g);
}

// Letters as 5 by 7 dots, the top row first.
const std::map<char, std::array<const char*, 7>>& glyphs() {
    static const std::map<char, std::array<const char*, 7>> font = {
        {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
        {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
        {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
        {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
        {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
        {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
        {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
        {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
        {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
        {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
        {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
        {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
        {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
        {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
        {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
        {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
        {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
        {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
        {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
        {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
        {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
        {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
        {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
        {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
    };
    return font;
}

// Whether the dot at (x, y) of a line of `text` is lit, the line filling `width` by `height`.
bool lettering(const std::string& text, int x, int y, int width, int height) {
    // Each letter takes 5 columns and a gap, with no gap after the last: "BUS" has 17. Empty text
    // gives -1, and the test on cx below then returns before the text is indexed.
    int columns = static_cast<int>(text.size()) * 6 - 1;
    // The largest whole dot that fits both ways, but at least 1. "BUS" in 128 by 128 gets min(7,
    // 18) = 7, so the line is 119 wide and starts at x = 4. Text too long even for dots of 1 stays
    // centred and loses both ends.
    int dot = std::max(1, std::min(width / columns, height / 7));
    int left = (width - columns * dot) / 2, top = (height - 7 * dot) / 2;
    int cx = (x - left) / dot, cy = (y - top) / dot;
    // Division rounds towards zero, so a pixel just left of the line would also get cx = 0; hence
    // x and y are tested themselves.
    if (x < left || y < top || cx >= columns || cy >= 7) return false;
    if (cx % 6 == 5) return false;
    // A character without a glyph is left blank but keeps its width.
    auto glyph = glyphs().find(text[static_cast<std::size_t>(cx / 6)]);
    return glyph != glyphs().end() && glyph->second[static_cast<std::size_t>(cy)][cx % 6] == '#';
}

Pixel busText(int x, int y) {
    // Drawn along the bay, read by a driver coming up to it: the text runs across the tile.
    return lettering("BUS", x, y, kSize, kSize) ? Pixel{1, 1, 1, 1} : Pixel{1, 1, 1, 0};
}

Pixel signStop(int x, int y) {
    double dx = x - 63.5, dy = y - 63.5;
    // The centre 63.5 is the middle of pixels 0 to 127. The disc is tested first, so dots of the
    // letter beyond the radius of 60 take the pale surround.
    if (dx * dx + dy * dy > 60 * 60) return {0.95, 0.95, 0.95};
    return lettering("H", x, y, kSize, kSize) ? Pixel{0.95, 0.75, 0.1} : Pixel{0.1, 0.5, 0.25};
}

Pixel brick(int x, int y) {
    int row = y / 12;
    int offset = row % 2 ? 12 : 0;
    if (y % 12 < 2 || (x + offset) % 24 < 2) return {0.85, 0.85, 0.82};
    return shade({0.75, 0.4, 0.3}, 0.85 + 0.15 * grain((x + offset) / 24, row, 10));
}

Pixel tyre(int x, int y) {
    double dx = x - 63.5, dy = y - 63.5, r = std::sqrt(dx * dx + dy * dy);
    if (r < 30) return {0.75, 0.75, 0.78};  // Hub.
    if (r < 36) return {0.3, 0.3, 0.3};
    return {0.12, 0.12, 0.12};
}

Pixel awningStripes(int x, int y, Pixel colour) {
    Pixel cloth = x < kSize / 2 ? colour : Pixel{0.95, 0.95, 0.92};
    return shade(cloth, 0.94 + 0.06 * grain(x / 2, y / 2, 11));
}

Pixel grille(int x, int y) {
    return y % 12 < 6 ? Pixel{0.1, 0.1, 0.1} : Pixel{0.35, 0.35, 0.38};
    (void)x;
}

Pixel tilePixel(Tile tile, int x, int y) {
    switch (tile) {
        case Tile::Window:
            return wallWindow(x, y, false);
        case Tile::ShopFront:
            return shopFront(x, y);
        case Tile::Door:
            return door(x, y);
        case Tile::Office:
            return office(x, y);
        case Tile::Balcony:
            return wallWindow(x, y, true);
        case Tile::RoofTiles:
            return roofTiles(x, y);
        case Tile::Asphalt:
            return asphalt(x, y);
        case Tile::Paving:
            return paving(x, y);
        case Tile::Grass:
            return grass(x, y);
        case Tile::Leaves:
            return leaves(x, y);
        case Tile::BusText:
            return busText(x, y);
        case Tile::SignStop:
            return signStop(x, y);
        case Tile::Brick:
            return brick(x, y);
        case Tile::Tyre:
            return tyre(x, y);
        case Tile::Grille:
            return grille(x, y);
        case Tile::AwningRed:
            return awningStripes(x, y, {0.75, 0.15, 0.15});
        case Tile::AwningGreen:
            return awningStripes(x, y, {0.15, 0.45, 0.25});
        case Tile::AwningBlue:
            return awningStripes(x, y, {0.15, 0.3, 0.6});
        case Tile::AwningAmber:
            return awningStripes(x, y, {0.85, 0.55, 0.1});
        case Tile::Count:
            break;
    }
    // A tile without a case comes out magenta, which is easy to spot.
    return {1, 0, 1};
}

// Nothing is checked here: the caller keeps x and y inside the image and has already sized its
// pixels, 4 bytes each, row after row from the top.
void put(desktop::RgbaImage& image, int x, int y, Pixel p) {
    auto* at = image.pixels.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                      static_cast<std::size_t>(x)) *
                                         4;
    auto byte = [](double v) {
        // Clamped before the cast, since a value out of range would wrap round in a byte; 0.5
        // becomes 128.
        return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    at[0] = byte(p.r);
    at[1] = byte(p.g);
    at[2] = byte(p.b);
    at[3] = byte(p.a);
}

// The tiles' texture coordinates keep this many pixels clear of each edge, so that filtering and
// the smaller mipmaps do not pull in the neighbouring tile.
constexpr double kInset = 3;

}  // namespace

desktop::RgbaImage TextureAtlas::paint() {
    desktop::RgbaImage image;
    image.width = kColumns * kSize;
    image.height = kRows * kSize;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height) * 4, 0);
    for (int t = 0; t < kTiles; ++t) {
        // Tiles fill the grid row by row; uv() finds them by the same sum, so the two must change
        // together.
        int left = (t % kColumns) * kSize, top = (t / kColumns) * kSize;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x)
                put(image, left + x, top + y, tilePixel(static_cast<Tile>(t), x, y));
    }
    return image;
}

UvRect TextureAtlas::uv(Tile tile) {
    int t = static_cast<int>(tile);
    double width = kColumns * kSize, height = kRows * kSize;
    double left = (t % kColumns) * kSize + kInset, top = (t / kColumns) * kSize + kInset;
    // The inset comes off both sides. In an image 640 high, a tile of 128 in the first row has top
    // = 3 and size = 122, so its v is 1 - 125 / 640, about 0.805: the lower edge of the part used.
    double size = kSize - 2 * kInset;
    // v counts from the image's bottom row.
    return {left / width, 1 - (top + size) / height, size / width, size / height};
}

UvRect TextureAtlas::repeated(Tile tile, double times) {
    // The whole width, edges and all, so that the copies meet without a seam.
    UvRect one = uv(tile);
    // u counts in whole image widths here, so a `times` above 1 needs a texture that wraps
    // sideways; v keeps the inset of uv().
    return {0, one.v, times, one.height};
}

desktop::RgbaImage TextureAtlas::sign(const std::string& text) {
    desktop::RgbaImage image;
    // At 32 rows a dot is at most 4 pixels, and 256 columns hold 10 characters of that size (59 *
    // 4 = 236); an eleventh brings the dot down to 3.
    image.width = 256;
    image.height = 32;
    image.pixels.assign(static_cast<std::size_t>(image.width * image.height) * 4, 0);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            put(image, x, y,
                lettering(text, x, y, image.width, image.height) ? Pixel{1, 0.7, 0.1}
                                                                 : Pixel{0.05, 0.05, 0.05});
    return image;
}

}  // namespace content
