/*
 * Copies an RGBA image into a new GL texture and sets its filtering; the mipmaps flag also decides
 * whether the texture repeats or is clamped at its edges.
 */
#include "desktop/render/texture_upload.h"

namespace desktop {

GlTexture uploadTexture(const RgbaImage& image, bool mipmaps) {
    GlTexture texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.id());
    // The pixels are read as packed rows with no padding; the default of 4 is restored after the
    // upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mipmaps ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    // The smaller levels are computed from level 0, so this has to follow the upload.
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return texture;
}

}  // namespace desktop
