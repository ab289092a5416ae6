/*
 * Turns the text properties of a catalogue entry into a look. from() starts with the defaults,
 * walks the properties and passes the values of known keys to small parsers, which return nullopt
 * for text they cannot read. Unknown keys are skipped without a report. Colours come as hex digits
 * after a '#' or as a bracketed list, and both end up as floats in 0..1.
 */
#include "desktop/render/sprite_look.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace desktop {

namespace {

// Takes the digits after the '#': three in the short form, six in the full one, eight with alpha
// last. They are all checked up front because channel() does not look at the outcome of
// from_chars.
std::optional<engine::Color> hexColor(std::string_view hex) {
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8) return std::nullopt;
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    auto channel = [&](std::size_t i, std::size_t width) {
        unsigned value = 0;
        std::from_chars(hex.data() + i, hex.data() + i + width, value, 16);
        // A single digit stands for itself doubled: 'f' is 15 * 17 = 255, and '8' gives 136, the
        // same as '88'.
        return width == 1 ? static_cast<float>(value * 17) / 255.0f : static_cast<float>(value) / 255.0f;
    };
    if (hex.size() == 3) return engine::Color{channel(0, 1), channel(1, 1), channel(2, 1), 1};
    float alpha = hex.size() == 8 ? channel(6, 2) : 1.0f;
    return engine::Color{channel(0, 2), channel(2, 2), channel(4, 2), alpha};
}

std::optional<engine::Color> listColor(std::string_view text) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return std::nullopt;
    std::vector<float> values;
    // strtof and the loop below run to a terminating zero, which a string_view does not promise.
    std::string inner(text.substr(1, text.size() - 2));
    const char* p = inner.c_str();
    while (*p) {
        // Spaces and commas separate alike, in any number, so '[1 0.5, 0]' reads as 1, 0.5 and 0.
        while (*p == ' ' || *p == ',')
            ++p;
        if (!*p) break;
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // When no number was read, end stays at p; without this test the loop would never move on.
        if (end == p || v < 0 || v > 1) return std::nullopt;
        values.push_back(v);
        p = end;
    }
    if (values.size() != 3 && values.size() != 4) return std::nullopt;
    return engine::Color{values[0], values[1], values[2], values.size() == 4 ? values[3] : 1.0f};
}

std::optional<float> arrowDirection(std::string_view text) {
    if (text == "right") return 0.0f;
    if (text == "up") return 90.0f;
    if (text == "left") return 180.0f;
    if (text == "down") return 270.0f;
    return std::nullopt;
}

}  // namespace

std::optional<engine::Color> SpriteLook::parseColor(std::string_view text) {
    if (!text.empty() && text.front() == '#') return hexColor(text.substr(1));
    return listColor(text);
}

// Names must match exactly, so 'Rect' with a capital does not read.
std::optional<SpriteShape> SpriteLook::parseShape(std::string_view text) {
    if (text == "rect") return SpriteShape::Rect;
    if (text == "rounded") return SpriteShape::Rounded;
    if (text == "circle") return SpriteShape::Circle;
    if (text == "arrow") return SpriteShape::Arrow;
    if (text == "star") return SpriteShape::Star;
    return std::nullopt;
}

SpriteLook SpriteLook::from(const engine::AssetCatalog::Asset& asset, std::string* problem) {
    SpriteLook look;
    look.file = asset.file;
    // A value that does not read keeps the default; the first such is the one reported.
    auto take = [&](const std::string& key, const std::string& value, auto parsed, auto& target,
                    const char* wanted) {
        // `parsed` is an optional whose type varies with the key: a colour, a shape or an angle.
        // The target is written only when it holds a value.
        if (parsed) {
            target = *parsed;
        } else if (problem && problem->empty()) {
            *problem = "sprite '" + asset.name + "': " + key + " '" + value + "' is not " + wanted;
        }
    };
    constexpr const char* kColour = "a colour (#rrggbb or [r, g, b, a] in 0..1)";
    for (const auto& [key, value] : asset.properties) {
        if (key == "color") take(key, value, parseColor(value), look.color, kColour);
        if (key == "labelColor") take(key, value, parseColor(value), look.labelColor, kColour);
        if (key == "shape")
            take(key, value, parseShape(value), look.shape, "one of rect, rounded, circle, arrow, star");
        if (key == "direction")
            take(key, value, arrowDirection(value), look.arrowDegrees, "one of right, left, up, down");
        // Any text will do as a label, so it is copied without a parser and cannot cause a problem
        // report.
        if (key == "label") look.label = value;
    }
    return look;
}

}  // namespace desktop
