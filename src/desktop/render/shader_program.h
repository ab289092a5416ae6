#pragma once

#include <map>
#include <string>
#include <string_view>

#include "desktop/render/gl_object.h"
#include "desktop/render/mat4.h"

namespace desktop {

// A linked vertex and fragment shader pair. Sources come without a version line: the header for
// desktop GL 3.3 core is put in front here, and the bodies keep to what GLSL ES 3.00 also accepts.
class ShaderProgram {
  public:
    // Throws std::runtime_error with the driver's log and the program's name when a stage does not
    // compile or the pair does not link: a broken shader is a programming error, found at start-up.
    ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    void use() const { glUseProgram(program_.id()); }
    GLint uniform(const char* name) const;

    void set(const char* name, int value) const { glUniform1i(uniform(name), value); }
    void set(const char* name, float value) const { glUniform1f(uniform(name), value); }
    void set(const char* name, float x, float y) const { glUniform2f(uniform(name), x, y); }
    void set(const char* name, float x, float y, float z) const { glUniform3f(uniform(name), x, y, z); }
    void set(const char* name, float x, float y, float z, float w) const {
        glUniform4f(uniform(name), x, y, z, w);
    }
    void set(const char* name, const Mat4& m) const {
        glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m.data());
    }
    void setMat3(const char* name, const float* columnMajor) const {
        glUniformMatrix3fv(uniform(name), 1, GL_FALSE, columnMajor);
    }

  private:
    GlShader compile(GLenum stage, std::string_view source) const;

    std::string name_;
    GlProgram program_;
    mutable std::map<std::string, GLint, std::less<>> uniforms_;
};

}  // namespace desktop
