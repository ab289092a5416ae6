/*
 * Holds a square depth texture with a framebuffer around it, to be drawn into in one pass and
 * sampled in another. A depth pass starts either with beginPass(), which clears the map, or with
 * beginPassFrom(), which restores some rectangles and keeps the rest. Both leave this framebuffer
 * bound and the viewport at the map's size, so the caller has to set its own target and viewport
 * again before drawing elsewhere.
 */
#include "desktop/render/shadow_map.h"

#include <stdexcept>

namespace desktop {

ShadowMap::ShadowMap(int size) : size_(size), depth_(makeTexture()), framebuffer_(makeFramebuffer()) {
    glBindTexture(GL_TEXTURE_2D, depth_.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup gives the outcome of reference <= stored depth, not the depth
    // itself.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.id(), 0);
    GLenum none = GL_NONE;
    // There is no colour attachment, and desktop GL 3.3 calls a framebuffer incomplete while its
    // draw or read buffer names a missing one.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Left bound, the depth texture would sit under every other program's colour sampler on unit 0,
    // which WebGL refuses to draw with.
    glBindTexture(GL_TEXTURE_2D, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the shadow map's framebuffer is incomplete");
}

void ShadowMap::beginPass() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void ShadowMap::beginPassFrom(const ShadowMap& kept, const std::vector<ShadowPatches::Rect>& stale) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.framebuffer_.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_.id());
    // Source and target corners are the same, so texels are copied one to one; GL accepts a depth
    // blit with GL_NEAREST only.
    for (const ShadowPatches::Rect& r : stale)
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    // Sets the read and the draw binding together, so `kept` does not stay bound for reading.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.id());
    glViewport(0, 0, size_, size_);
}

void ShadowMap::bindForSampling(GLenum unit) const {
    glActiveTexture(unit);
    glBindTexture(GL_TEXTURE_2D, depth_.id());
    // Textures made or bound later go to unit 0, not over the shadow map.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace desktop
