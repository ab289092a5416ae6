// Draws the game's application icon: one picture of a bus, described once as a few shapes, written as an
// SVG and as PNGs at the sizes desktop themes look for.
//   make_icon OUT_DIR   ->  OUT_DIR/busgame.svg, OUT_DIR/<N>x<N>/busgame.png for each size
#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// There is no alpha here; transparency comes only from how much of a pixel the tile covers.
struct Colour {
    std::uint8_t r, g, b;
};

// In a unit square, y downwards. A circle is a rounded box whose radius is half its side.
struct Shape {
    double x, y, w, h, radius;
    Colour colour;
};

// List order is painting order, later shapes covering earlier ones. The tile must stay first,
// since rasterise takes front() as its clipping shape. A wheel shows the circle rule: side 0.18,
// radius 0.09.
const std::vector<Shape>& picture() {
    static const std::vector<Shape> shapes = {
        {0.00, 0.00, 1.00, 1.00, 0.20, {0x2f, 0x80, 0xc8}},  // tile
        {0.00, 0.70, 1.00, 0.30, 0.00, {0x3b, 0x42, 0x4c}},  // road
        {0.08, 0.30, 0.84, 0.42, 0.08, {0xf2, 0xb1, 0x1d}},  // body
        {0.12, 0.36, 0.16, 0.15, 0.03, {0x1d, 0x2b, 0x3a}},  // windows
        {0.32, 0.36, 0.16, 0.15, 0.03, {0x1d, 0x2b, 0x3a}},
        {0.52, 0.36, 0.16, 0.15, 0.03, {0x1d, 0x2b, 0x3a}},
        {0.72, 0.36, 0.16, 0.26, 0.03, {0x1d, 0x2b, 0x3a}},  // door
        {0.08, 0.56, 0.62, 0.04, 0.00, {0xff, 0xff, 0xff}},  // stripe
        {0.86, 0.60, 0.06, 0.06, 0.02, {0xff, 0xf4, 0xc2}},  // head lamp
        {0.16, 0.62, 0.18, 0.18, 0.09, {0x15, 0x15, 0x18}},  // wheels
        {0.62, 0.62, 0.18, 0.18, 0.09, {0x15, 0x15, 0x18}},
        {0.21, 0.67, 0.08, 0.08, 0.04, {0xb8, 0xbe, 0xc6}},  // hubs
        {0.67, 0.67, 0.08, 0.08, 0.04, {0xb8, 0xbe, 0xc6}},
    };
    return shapes;
}

// The tile's corners stay transparent; everything else is clipped to the tile.
bool inside(const Shape& s, double px, double py) {
    if (px < s.x || py < s.y || px > s.x + s.w || py > s.y + s.h) return false;
    // Moves the point to the nearest place in the box shrunk by the radius, then compares the
    // distance. On the tile, (0.02, 0.02) goes to (0.2, 0.2), about 0.25 away and beyond the 0.2
    // radius, so it is outside. Along straight edges the distance never exceeds the radius. A
    // radius above half the shorter side would cross the clamp's bounds.
    const double cx = std::clamp(px, s.x + s.radius, s.x + s.w - s.radius);
    const double cy = std::clamp(py, s.y + s.radius, s.y + s.h - s.radius);
    return std::hypot(px - cx, py - cy) <= s.radius;
}

// Returns size * size pixels of four bytes, RGBA, row by row from the top. Each pixel averages a 4
// by 4 grid of samples, which smooths the edges.
std::vector<std::uint8_t> rasterise(int size) {
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    const Shape& tile = picture().front();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = (x + (sx + 0.5) / kSamples) / size;
                    const double py = (y + (sy + 0.5) / kSamples) / size;
                    // A sample outside the tile adds neither colour nor coverage, so it only
                    // lowers the alpha.
                    if (!inside(tile, px, py)) continue;
                    Colour c = tile.colour;
                    for (const Shape& s : picture())
                        if (inside(s, px, py)) c = s.colour;
                    r += c.r, g += c.g, b += c.b, a += 1;
                }
            }
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            // Colour is divided by the samples that hit, not by all 16, so edge pixels keep their
            // full colour and alpha alone carries the coverage, as PNG expects. With 4 hits of 16
            // the alpha is 64. With none, the pixel stays zero and the division is skipped.
            if (a > 0)
                out[0] = static_cast<std::uint8_t>(r / a), out[1] = static_cast<std::uint8_t>(g / a),
                out[2] = static_cast<std::uint8_t>(b / a);
            out[3] = static_cast<std::uint8_t>(std::lround(255.0 * a / (kSamples * kSamples)));
        }
    }
    return rgba;
}

bool writePng(const std::filesystem::path& file, int size, const std::vector<std::uint8_t>& rgba) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Given no error handlers, libpng reports a failure by jumping back to this setjmp, which then
    // returns non-zero; ok becomes false and control goes on to the cleanup.
    bool ok = png && info && !setjmp(png_jmpbuf(png));
    if (ok) {
        png_init_io(png, out);
        png_set_IHDR(png, info, size, size, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < size; ++y)
            png_write_row(png, &rgba[static_cast<std::size_t>(y) * size * 4]);
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    // fclose stands first so that the file is closed even when ok is false. Its result counts
    // because buffered data may only reach the disk then.
    return std::fclose(out) == 0 && ok;
}

std::string hex(Colour c) {
    // Exactly enough room: the hash, six digits and the terminating null.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

std::string svg() {
    constexpr double kSide = 256;
    // The clip's rx of 51.2 is the tile's radius, 0.20 * 256. These literals repeat kSide and that
    // radius, so they have to change together.
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <clipPath id=\"tile\"><rect width=\"256\" height=\"256\" rx=\"51.2\"/></clipPath>\n"
        "  <g clip-path=\"url(#tile)\">\n";
    for (const Shape& s : picture()) {
        char line[256];
        std::snprintf(
            line, sizeof line,
            "    <rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" rx=\"%.1f\" fill=\"%s\"/>\n",
            s.x * kSide, s.y * kSide, s.w * kSide, s.h * kSide, s.radius * kSide, hex(s.colour).c_str());
        out += line;
    }
    return out + "  </g>\n</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_icon OUT_DIR\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code ec;
    // The error code is not read: if a size's folder cannot be made, opening the PNG in it fails
    // and the program exits with 1.
    std::filesystem::create_directories(dir, ec);
    // The temporary stream is flushed and closed at the end of this statement, before the check at
    // the end of main looks for the file.
    std::ofstream(dir / "busgame.svg") << svg();
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const auto folder = dir / (std::to_string(size) + "x" + std::to_string(size));
        std::filesystem::create_directories(folder, ec);
        if (!writePng(folder / "busgame.png", size, rasterise(size))) {
            std::cerr << "make_icon: cannot write " << (folder / "busgame.png") << '\n';
            return 1;
        }
    }
    return std::filesystem::is_regular_file(dir / "busgame.svg") ? 0 : 1;
}
