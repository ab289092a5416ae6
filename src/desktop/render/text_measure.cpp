/*
 * Measures a label without drawing it: the text is rasterised at the pixel size it would have on
 * screen, and the surface's width and height are divided by the scale to give canvas units.
 */
#include "desktop/render/text_measure.h"

#include <stdexcept>

#include "desktop/render/text_raster.h"

namespace desktop {

TextMeasure::TextMeasure(std::filesystem::path fontFile) : fonts_(std::move(fontFile)) {
    // SDL_ttf counts its users, so this sits beside a window's own use of it.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    // A constructor that throws gets no destructor call, so the TTF_Init above is undone here,
    // after the error text has been copied.
    if (!fonts_.at(36)) {
        std::string why = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("cannot open the font " + fonts_.file().string() + ": " + why);
    }
}

TextMeasure::~TextMeasure() {
    // Fonts must be closed while SDL_ttf still runs; left to the member's own destructor, they
    // would close after TTF_Quit.
    fonts_.clear();
    TTF_Quit();
}

std::optional<TextMeasure::Extent> TextMeasure::extentOf(const engine::Text& label, float pixelsPerUnit) {
    if (label.text.empty()) return Extent{};
    engine::Widget::Rect r = label.rect();
    TTF_Font* f = fonts_.at(textPixelSize(static_cast<float>(label.fontSize), pixelsPerUnit));
    if (!f) return std::nullopt;
    int wrapWidth = static_cast<int>((r.right - r.left) * pixelsPerUnit);
    SurfacePtr s = rasteriseText(f, label.text, wrapWidth, label.alignment);
    if (!s) return std::nullopt;
    return Extent{static_cast<float>(s->w) / pixelsPerUnit, static_cast<float>(s->h) / pixelsPerUnit};
}

}  // namespace desktop
