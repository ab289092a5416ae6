#pragma once

#include <array>
#include <memory>

#include "desktop/render/shader_program.h"

namespace desktop {

// The lit shader in each of the forms a mesh part can need, each its own program, compiled the first
// time a part asks for it. The choice is made when the shader is compiled, not by a uniform read in
// the shader: Mesa's software renderer compiles a copy of a program for each value of a uniform that
// picks a branch, so a draw that flips such a uniform costs as much as a program switch, and the parts
// of one mesh used to flip it on almost every draw. A program switch is dear only when it recompiles,
// so with the forms fixed the view can be drawn near to far across them. A form without a cut-out has
// no discard either, which lets the depth test write depth before the shader runs.
class LitShaders {
  public:
    enum Feature : unsigned {
        Textured = 1,      // Times its base colour texture.
        CutOut = 2,        // Left out where its alpha is under the cut-off.
        NormalMapped = 4,  // Its normal bent by a normal map.
        Unlit = 8,         // Its own colour only: no sun, no ambient, no shadow (still fogged).
    };
    static constexpr unsigned kForms = 16;

    // The uniforms each draw sets.
    struct DrawUniforms {
        GLint model = -1, normalMatrix = -1, color = -1, emission = -1, alphaCutoff = -1;
    };

    ShaderProgram& program(unsigned features);
    const DrawUniforms& drawUniforms(unsigned features);

  private:
    std::array<std::unique_ptr<ShaderProgram>, kForms> programs_;
    std::array<DrawUniforms, kForms> uniforms_;
};

}  // namespace desktop
