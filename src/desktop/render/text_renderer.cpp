/*
 * Draws strings as textured quads through a UiPainter. Both drawing methods get a cached texture
 * from block(), which rasterises and uploads on a miss, and hand it to place(), which turns pixels
 * back into canvas units and aligns the quad. The frame counter dates each use, and endFrame()
 * drops the textures that have gone unused too long. Painting relies on the painter's begin()
 * having been called.
 */
#include "desktop/render/text_renderer.h"

#include "desktop/render/text_raster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace desktop {

TextRenderer::TextRenderer(std::filesystem::path fontFile) : fonts_(std::move(fontFile)) {
    if (!fonts_.at(36))
        throw std::runtime_error("cannot open the font " + fonts_.file().string() + ": " + TTF_GetError());
}

const TextRenderer::Block* TextRenderer::block(std::string_view text, int pixelSize, int wrapWidth,
                                               engine::TextAlignment alignment) {
    // Everything that changes the pixels is in the key. Colour is left out because the text is
    // rasterised white and tinted when drawn, so one texture serves every colour. The text comes
    // last, so a slash in it cannot be mistaken for a separator.
    std::string key = std::to_string(pixelSize) + '/' + std::to_string(wrapWidth) + '/' +
                      std::to_string(static_cast<int>(alignment)) + '/' + std::string(text);
    if (auto it = blocks_.find(key); it != blocks_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* f = fonts_.at(pixelSize);
    if (!f) return nullptr;
    SurfacePtr rendered = rasteriseText(f, std::string(text), wrapWidth, alignment);
    if (!rendered) return nullptr;
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which is what GL_RGBA
    // with GL_UNSIGNED_BYTE reads below.
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return nullptr;
    Block b;
    b.texture = makeTexture();
    b.width = rgba->w;
    b.height = rgba->h;
    b.lastUsed = frame_;
    glBindTexture(GL_TEXTURE_2D, b.texture.id());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, so GL is told the true row length in pixels: the pitch in bytes over 4
    // bytes a pixel.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    // Back to the default, or the next upload elsewhere would read its rows at this surface's
    // length.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Map entries do not move when others are added, so the pointer returned stays good until
    // endFrame() erases the entry.
    auto [it, inserted] = blocks_.emplace(std::move(key), std::move(b));
    return &it->second;
}

int TextRenderer::pixelsFor(float fontSize, float pixelsPerUnit) {
    return textPixelSize(fontSize, pixelsPerUnit);
}

void TextRenderer::draw(UiPainter& painter, std::string_view text, float fontSize, engine::Color color,
                        const engine::Widget::Rect& rect, engine::TextAlignment alignment,
                        float pixelsPerUnit, float degrees) {
    if (text.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return;
    int wrapWidth = static_cast<int>((rect.right - rect.left) * pixelsPerUnit);
    if (const Block* b = block(text, pixelsFor(fontSize, pixelsPerUnit), wrapWidth, alignment))
        place(painter, *b, color, rect, alignment, pixelsPerUnit, degrees);
}

void TextRenderer::drawFitted(UiPainter& painter, std::string_view text, float fontSize, engine::Color color,
                              const engine::Widget::Rect& rect, float pixelsPerUnit, float degrees) {
    if (text.empty() || fontSize <= 0 || pixelsPerUnit <= 0) return;
    int pixels = pixelsFor(fontSize, pixelsPerUnit);
    auto centre = engine::TextAlignment::Center;
    // A wrap width of 0 keeps the text on one line.
    const Block* b = block(text, pixels, 0, centre);
    // A tenth of the width is left as margin.
    float room = (rect.right - rect.left) * pixelsPerUnit * 0.9f;
    if (b && static_cast<float>(b->width) > room && room > 0) {
        // Width grows roughly with pixel size, so the size is scaled by the ratio: at 40 pixels,
        // text 240 wide with room for 180 is redone at 30. textPixelSize(0, 0) yields the smallest
        // size allowed, and at that size the text may still be wider than the room.
        int smaller = std::max(textPixelSize(0, 0), static_cast<int>(static_cast<float>(pixels) * room /
                                                                     static_cast<float>(b->width)));
        b = block(text, smaller, 0, centre);
    }
    if (b) place(painter, *b, color, rect, centre, pixelsPerUnit, degrees);
}

void TextRenderer::place(UiPainter& painter, const Block& b, engine::Color color,
                         const engine::Widget::Rect& rect, engine::TextAlignment alignment,
                         float pixelsPerUnit, float degrees) {
    // Shown at its rasterised size, whatever the rounding of the pixel size did to it.
    float width = static_cast<float>(b.width) / pixelsPerUnit;
    float height = static_cast<float>(b.height) / pixelsPerUnit;
    // A quad is placed by its centre, so alignment shifts that centre. In a rectangle from -100 to
    // 100, text 80 wide is centred at -60 for left, 0 for centre and 60 for right.
    float x = (rect.left + rect.right) * 0.5f;
    if (alignment == engine::TextAlignment::Left) x = rect.left + width * 0.5f;
    if (alignment == engine::TextAlignment::Right) x = rect.right - width * 0.5f;
    UiPainter::Quad quad;
    quad.x = x;
    quad.y = (rect.bottom + rect.top) * 0.5f;
    quad.width = width;
    quad.height = height;
    quad.color = color;
    quad.degrees = degrees;
    painter.texture(quad, b.texture.id());
}

void TextRenderer::endFrame() {
    ++frame_;
    // A block last drawn in frame 0 survives while the counter is at 120 and goes when it reaches
    // 121.
    std::erase_if(blocks_,
                  [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace desktop
