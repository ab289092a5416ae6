#pragma once

#include <map>
#include <string>

#include "desktop/render/gl_object.h"
#include "desktop/render/sprite_drawer.h"

namespace desktop {

// Sprites as textures for meshes: an image file's own texture, or the drawn look painted once into a
// square texture over white, so the mesh's colour shows where the shape is not.
class SpriteBaker {
  public:
    static constexpr int kSize = 256;

    SpriteBaker(SpriteDrawer& drawer, SpriteLibrary& sprites) : drawer_(drawer), sprites_(sprites) {}

    // 0 for an empty reference. Leaves the default framebuffer bound; the caller sets its viewport.
    GLuint texture(const engine::SpriteRef& sprite);

  private:
    GlTexture bake(const engine::SpriteRef& sprite);

    SpriteDrawer& drawer_;
    SpriteLibrary& sprites_;
    std::map<std::string, GlTexture, std::less<>> baked_;
};

}  // namespace desktop
