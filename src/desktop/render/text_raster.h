#pragma once

#include <string>

#include "desktop/render/sdl_handles.h"
#include "platform/engine/ui/text.h"

namespace desktop {

// A label rasterised as the screen shows it: on one line, or wrapped to `wrapWidth` pixels when it is
// wider than that or breaks lines itself. The text renderer draws this surface and the layout check
// measures it, so both agree on what fits.
SurfacePtr rasteriseText(TTF_Font* font, const std::string& text, int wrapWidth,
                         engine::TextAlignment alignment);

// The pixel size a label of `fontSize` canvas units is rasterised at, `pixelsPerUnit` on screen.
int textPixelSize(float fontSize, float pixelsPerUnit);

}  // namespace desktop
