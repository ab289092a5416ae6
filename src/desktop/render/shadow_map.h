#pragma once

#include <vector>

#include "desktop/render/gl_object.h"
#include "desktop/render/shadow_patches.h"

namespace desktop {

// A depth texture the sun's view is drawn into, compared in the lit pass through a shadow sampler.
class ShadowMap {
  public:
    explicit ShadowMap(int size);

    // Binds the map as the target of the depth pass, viewport and all, cleared.
    void beginPass() const;
    // The same, not cleared: first the `stale` texels are copied back from `kept` (of this size).
    void beginPassFrom(const ShadowMap& kept, const std::vector<ShadowPatches::Rect>& stale) const;
    void bindForSampling(GLenum unit) const;
    int size() const { return size_; }

  private:
    int size_;
    GlTexture depth_;
    GlFramebuffer framebuffer_;
};

}  // namespace desktop
