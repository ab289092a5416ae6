#pragma once

#include <map>
#include <string>

#include "desktop/render/gl_object.h"
#include "desktop/render/problem_log.h"
#include "desktop/render/sprite_look.h"
#include "platform/engine/core/asset_ref.h"

namespace engine {
class AssetCatalog;
}

namespace desktop {

// Sprites by name, as the catalogue describes them: a look drawn from properties, or an image file
// (PNG, or BMP through SDL) as a texture. A sprite that is not in the catalogue, or whose file cannot be
// read, is reported once and drawn from whatever its entry says.
class SpriteLibrary {
  public:
    struct Sprite {
        SpriteLook look;
        GlTexture texture;  // Empty: draw the look.
        int width = 0, height = 0;
    };

    SpriteLibrary(const engine::AssetCatalog& catalog, ProblemLog& problems)
        : catalog_(catalog), problems_(problems) {}

    // nullptr for an empty reference.
    const Sprite* find(const engine::SpriteRef& sprite);
    std::size_t loadedCount() const { return sprites_.size(); }

  private:
    Sprite load(const std::string& name);
    void loadFile(Sprite& sprite, const std::string& name);

    const engine::AssetCatalog& catalog_;
    ProblemLog& problems_;
    std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace desktop
