#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/core/color.h"
#include "platform/engine/scene/asset_catalog.h"

namespace desktop {

enum class SpriteShape { Rect, Rounded, Circle, Arrow, Star };

// How a sprite looks, read from its catalogue entry: an image file, or a drawn shape with a colour, an
// optional label and, for arrows, the way they point. Properties: "color" ("#rgb", "#rrggbb",
// "#rrggbbaa" or [r, g, b(, a)] in 0..1), "shape" (rect, rounded, circle, arrow, star), "label",
// "labelColor", "direction" (right, left, up, down).
struct SpriteLook {
    std::filesystem::path file;  // Empty: drawn from the properties.
    engine::Color color = engine::Color::white();
    SpriteShape shape = SpriteShape::Rect;
    std::string label;
    engine::Color labelColor = engine::Color::white();
    float arrowDegrees = 0;  // Anticlockwise from pointing right.

    // The look of a catalogue entry; `problem` gets one line naming the sprite and the property for a
    // value that cannot be read, which then keeps its default.
    static SpriteLook from(const engine::AssetCatalog::Asset& asset, std::string* problem);

    // nullopt when `text` is no colour in one of the forms above.
    static std::optional<engine::Color> parseColor(std::string_view text);
    static std::optional<SpriteShape> parseShape(std::string_view text);
};

}  // namespace desktop
