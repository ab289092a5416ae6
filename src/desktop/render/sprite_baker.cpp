/*
 * Finds the texture a mesh should wear for a sprite: the library's own if an image was loaded,
 * otherwise one painted here on first request and kept by name. Painting goes through the shared
 * drawer and changes GL's viewport, clear colour and texture binding, so a first request should
 * not fall between a caller's own state setup and its draw.
 */
#include "desktop/render/sprite_baker.h"

namespace desktop {

GLuint SpriteBaker::texture(const engine::SpriteRef& sprite) {
    if (sprite.empty()) return 0;
    if (const auto* found = sprites_.find(sprite); found && found->texture) return found->texture.id();
    auto it = baked_.find(sprite.name);
    if (it == baked_.end()) it = baked_.emplace(sprite.name, bake(sprite)).first;
    return it->second.id();
}

GlTexture SpriteBaker::bake(const engine::SpriteRef& sprite) {
    GlTexture target = makeTexture();
    glBindTexture(GL_TEXTURE_2D, target.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    GlFramebuffer framebuffer = makeFramebuffer();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.id(), 0);
    glViewport(0, 0, kSize, kSize);
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Drawn upside down, so the texture's first row is its top like every other texture here.
    float half = kSize * 0.5f;
    // Quads are placed by their centre, so bounds of -128 to 128 let one of 256 at the origin fill
    // the texture exactly.
    drawer_.painter().begin(Mat4::orthographic(-half, half, half, -half, -1, 1));
    UiPainter::Quad quad{
        0, 0, static_cast<float>(kSize), static_cast<float>(kSize), 0, engine::Color::white(), 1};
    drawer_.draw(sprite, quad, 1.0f);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, target.id());
    // The minifying filter reads mipmaps, so the texture is incomplete without them. They are
    // built last because they derive from the finished picture.
    glGenerateMipmap(GL_TEXTURE_2D);
    return target;
}

}  // namespace desktop
