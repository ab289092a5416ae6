#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "desktop/render/font_sizes.h"
#include "desktop/render/gl_object.h"
#include "desktop/render/sdl_handles.h"
#include "desktop/render/ui_painter.h"
#include "platform/engine/ui/text.h"
#include "platform/engine/ui/widget.h"

namespace desktop {

// Labels through SDL2_ttf: each string is rasterised once at the pixel size it is shown at and kept as
// a texture while it stays on screen; one that has not been drawn for a while is let go.
class TextRenderer {
  public:
    static constexpr int kKeepFrames = 120;

    // Throws std::runtime_error naming the file when the font cannot be opened.
    explicit TextRenderer(std::filesystem::path fontFile);
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Inside `rect` (canvas units), centred vertically, wrapped to its width; `pixelsPerUnit` is the
    // canvas's scale on screen, so the text is rasterised at the size it is seen.
    void draw(UiPainter& painter, std::string_view text, float fontSize, engine::Color color,
              const engine::Widget::Rect& rect, engine::TextAlignment alignment, float pixelsPerUnit,
              float degrees = 0);
    // On one line, made smaller if that is what it takes to fit the rectangle's width: a sprite's label.
    void drawFitted(UiPainter& painter, std::string_view text, float fontSize, engine::Color color,
                    const engine::Widget::Rect& rect, float pixelsPerUnit, float degrees = 0);
    // Called once a frame: textures not drawn for kKeepFrames frames are freed.
    void endFrame();

    std::size_t cachedCount() const { return blocks_.size(); }

  private:
    struct Block {
        GlTexture texture;
        int width = 0, height = 0;
        long lastUsed = 0;
    };

    const Block* block(std::string_view text, int pixelSize, int wrapWidth, engine::TextAlignment alignment);
    void place(UiPainter& painter, const Block& block, engine::Color color, const engine::Widget::Rect& rect,
               engine::TextAlignment alignment, float pixelsPerUnit, float degrees);
    static int pixelsFor(float fontSize, float pixelsPerUnit);
    FontSizes fonts_;
    std::map<std::string, Block, std::less<>> blocks_;
    long frame_ = 0;
};

}  // namespace desktop
