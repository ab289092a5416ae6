/*
 * Tests how a sprite's look is read from the text properties of its catalogue entry: first the
 * colour notation alone, then a whole entry, where a value that cannot be read is reported without
 * losing the others.
 */
#include "desktop/render/sprite_look.h"

#include <gtest/gtest.h>

namespace {

using desktop::SpriteLook;
using desktop::SpriteShape;

TEST(SpriteLookColor, ReadsHexAndListFormsAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<engine::Color> color;
    };
    // A short form doubles each digit, so the 8 in #F80 is hex 88, or 136, and not 128. An
    // eight-digit form ends in alpha; without one, alpha is 1. Lists take three or four numbers,
    // and [1, 2, 3] is refused for going above 1.
    const Case cases[] = {
        {"#ff8000", engine::Color{1, 128 / 255.0f, 0, 1}},
        {"#F80", engine::Color{1, 136 / 255.0f, 0, 1}},
        {"#00000080", engine::Color{0, 0, 0, 128 / 255.0f}},
        {"[0.5, 0.25, 1]", engine::Color{0.5f, 0.25f, 1, 1}},
        {"[0,0,0,0.5]", engine::Color{0, 0, 0, 0.5f}},
        {"#ff80", std::nullopt},
        {"#gg0000", std::nullopt},
        {"[1, 2, 3]", std::nullopt},
        {"[1, 1]", std::nullopt},
        {"red", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = SpriteLook::parseColor(c.text);
        ASSERT_EQ(parsed.has_value(), c.color.has_value()) << c.text;
        // Both sides are empty here, so there are no channels to compare.
        if (!parsed) continue;
        EXPECT_NEAR(parsed->r, c.color->r, 1e-5) << c.text;
        EXPECT_NEAR(parsed->g, c.color->g, 1e-5) << c.text;
        EXPECT_NEAR(parsed->b, c.color->b, 1e-5) << c.text;
        EXPECT_NEAR(parsed->a, c.color->a, 1e-5) << c.text;
    }
}

TEST(SpriteLookFromEntry, TakesEveryPropertyAndNamesTheOneItCannotRead) {
    engine::AssetCatalog::Asset asset;
    asset.name = "pedal";
    asset.properties = {{"color", "#00ff00"},
                        {"shape", "arrow"},
                        {"label", "GO"},
                        {"direction", "up"},
                        {"labelColor", "[0, 0, 0]"}};
    std::string problem;
    SpriteLook look = SpriteLook::from(asset, &problem);
    EXPECT_TRUE(problem.empty()) << problem;
    EXPECT_EQ(look.shape, SpriteShape::Arrow);
    EXPECT_EQ(look.label, "GO");
    // The word "up" is turned into an angle of 90 degrees.
    EXPECT_EQ(look.arrowDegrees, 90);
    EXPECT_EQ(look.color.g, 1);
    EXPECT_EQ(look.labelColor.r, 0);

    // Replaces all the properties, so nothing from the first entry may linger in the new look.
    asset.properties = {{"shape", "hexagon"}, {"color", "#123456"}};
    look = SpriteLook::from(asset, &problem);
    EXPECT_EQ(problem, "sprite 'pedal': shape 'hexagon' is not one of rect, rounded, circle, arrow, star");
    EXPECT_EQ(look.shape, SpriteShape::Rect) << "a bad value keeps its default";
    EXPECT_NEAR(look.color.b, 0x56 / 255.0f, 1e-5) << "the good values still count";
}

}  // namespace
