/*
 * Turns a string into a white SDL surface, on one line or wrapped, and works out the pixel size to
 * open the font at.
 */
#include "desktop/render/text_raster.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 400;

int wrappedAlign(engine::TextAlignment alignment) {
    switch (alignment) {
        case engine::TextAlignment::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case engine::TextAlignment::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case engine::TextAlignment::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

SurfacePtr rasteriseText(TTF_Font* font, const std::string& text, int wrapWidth,
                         engine::TextAlignment alignment) {
    int lineWidth = 0, lineHeight = 0;
    TTF_SizeUTF8(font, text.c_str(), &lineWidth, &lineHeight);
    // A width of zero or less forces one line, even for text with line breaks. Otherwise text 300
    // pixels wide wraps at 200 but stays on one line at 400.
    bool wrap = wrapWidth > 0 && (lineWidth > wrapWidth || text.find('\n') != std::string::npos);
    SDL_Color white{255, 255, 255, 255};
    // The alignment is state kept on the font, so it is set again for each call.
    TTF_SetFontWrappedAlign(font, wrappedAlign(alignment));
    return SurfacePtr(
        wrap ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth))
             : TTF_RenderUTF8_Blended(font, text.c_str(), white));
}

int textPixelSize(float fontSize, float pixelsPerUnit) {
    // A 36-unit label at scale 1.5 gives 54 pixels; a result of 1 is raised to 4.
    return std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)), kMinPixels, kMaxPixels);
}

}  // namespace desktop
