#pragma once

#include "desktop/render/gl_object.h"
#include "desktop/render/rgba_image.h"

namespace desktop {

// An RGBA image as a GL texture, linear-filtered and clamped, with mipmaps for the 3D view.
GlTexture uploadTexture(const RgbaImage& image, bool mipmaps);

}  // namespace desktop
