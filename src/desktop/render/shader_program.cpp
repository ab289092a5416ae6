/*
 * Compiles a vertex and a fragment source into one linked GL program and finds its uniforms by
 * name. The constructor compiles both stages and links them, throwing when a step fails, so an
 * object that exists holds a linked program. The set() overloads go through uniform(), which asks
 * the driver on the first use of a name and remembers the answer. They write to whichever program
 * is current, so use() has to come before them.
 */
#include "desktop/render/shader_program.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

namespace {

// The shaders are written in the common part of GLSL 3.30 and GLSL ES 3.00; only the header differs.
#ifdef __EMSCRIPTEN__
constexpr std::string_view kHeader =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp sampler2DShadow;\n";
#else
constexpr std::string_view kHeader =
    "#version 330 core\n"
    "precision highp float;\n";
#endif

std::string infoLog(GLuint id, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    // One char at least, so there is a terminator to stop at even when the driver reports a length
    // of 0 and writes nothing.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1));
    if (isProgram)
        glGetProgramInfoLog(id, length, nullptr, text.data());
    else
        glGetShaderInfoLog(id, length, nullptr, text.data());
    return std::string(text.data());
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource)
    : name_(name) {
    GlShader vertex = compile(GL_VERTEX_SHADER, vertexSource);
    GlShader fragment = compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = GlProgram(glCreateProgram());
    glAttachShader(program_.id(), vertex.id());
    glAttachShader(program_.id(), fragment.id());
    glLinkProgram(program_.id());
    GLint linked = 0;
    glGetProgramiv(program_.id(), GL_LINK_STATUS, &linked);
    if (!linked)
        throw std::runtime_error("shader " + name_ + " does not link: " + infoLog(program_.id(), true));
    // GL keeps a shader object for as long as it is attached, even once deleted; the linked
    // program can do without both.
    glDetachShader(program_.id(), vertex.id());
    glDetachShader(program_.id(), fragment.id());
}

GlShader ShaderProgram::compile(GLenum stage, std::string_view source) const {
    GlShader shader(glCreateShader(stage));
    std::string text = std::string(kHeader) + std::string(source);
    const char* ptr = text.c_str();
    glShaderSource(shader.id(), 1, &ptr, nullptr);
    glCompileShader(shader.id());
    GLint compiled = 0;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        throw std::runtime_error("shader " + name_ + ": the " + what +
                                 " stage does not compile: " + infoLog(shader.id(), false));
    }
    return shader;
}

GLint ShaderProgram::uniform(const char* name) const {
    auto it = uniforms_.find(std::string_view(name));
    if (it != uniforms_.end()) return it->second;
    // A name the program does not use gives -1, which is remembered as well; GL ignores a
    // glUniform call at location -1.
    GLint location = glGetUniformLocation(program_.id(), name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace desktop
