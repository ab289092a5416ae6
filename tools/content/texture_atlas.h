#pragma once

#include <string>

#include "desktop/render/rgba_image.h"
#include "model_builder.h"

namespace content {

// The town's one texture: square tiles of facades, roofs, ground, markings and signs, painted by
// rule so the same generator run makes the same pixels. Tiles are light where a material's colour
// should show, so one tile serves every tint. They lie in one column, each as wide as the texture, so
// that a face can repeat a tile along itself (a row of windows, a strip of paving) as one quad whose
// u runs past 1: the texture wraps round into the same tile.
class TextureAtlas {
  public:
    enum class Tile {
        Window,     // A wall with one window: a storey of one bay.
        ShopFront,  // Glass and a frame, for ground floors.
        Door,       // A wall with a door.
        Office,     // Curtain-wall glass with mullions.
        Balcony,    // A window over a balcony rail.
        RoofTiles,
        Asphalt,
        Paving,
        Grass,
        Leaves,
        BusText,   // "BUS" painted on the road.
        SignStop,  // The stop sign: a white "H" on its colour.
        Brick,
        Tyre,
        Grille,
        // Awning cloth, a stripe of its colour and one of white across the tile; in fixed colours,
        // since a tint would colour the white too.
        AwningRed,
        AwningGreen,
        AwningBlue,
        AwningAmber,
        Count
    };
    static constexpr int kTileSize = 128;
    static constexpr int kColumns = 1;
    static constexpr const char* kFile = "textures/town_atlas.png";
    static constexpr const char* kUri = "../textures/town_atlas.png";  // From a model in models/.

    static desktop::RgbaImage paint();
    static UvRect uv(Tile tile);
    // The tile `times` over, side by side along u.
    static UvRect repeated(Tile tile, double times);
    // A tile of a destination sign: `text` in amber on black, for the bus whose number it is.
    static desktop::RgbaImage sign(const std::string& text);
};

}  // namespace content
