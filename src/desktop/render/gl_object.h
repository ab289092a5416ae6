#pragma once

#include "desktop/render/gl_api.h"

#include <utility>

namespace desktop {

// Owns one GL name and deletes it with the call its kind needs. Only ever made while a context is
// current, and destroyed before that context goes.
template <void (*Delete)(GLuint)>
class GlObject {
  public:
    GlObject() = default;
    explicit GlObject(GLuint id) : id_(id) {}
    ~GlObject() { reset(); }
    GlObject(GlObject&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    GlObject& operator=(GlObject&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_ != 0) Delete(id_);
        id_ = 0;
    }

  private:
    GLuint id_ = 0;
};

namespace gl_delete {
inline void buffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
inline void vertexArray(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
inline void texture(GLuint id) {
    glDeleteTextures(1, &id);
}
inline void framebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
inline void shader(GLuint id) {
    glDeleteShader(id);
}
inline void program(GLuint id) {
    glDeleteProgram(id);
}
}  // namespace gl_delete

using GlBuffer = GlObject<gl_delete::buffer>;
using GlVertexArray = GlObject<gl_delete::vertexArray>;
using GlTexture = GlObject<gl_delete::texture>;
using GlFramebuffer = GlObject<gl_delete::framebuffer>;
using GlShader = GlObject<gl_delete::shader>;
using GlProgram = GlObject<gl_delete::program>;

// A new name of the kind `Object` owns, from its glGen* call.
template <class Object, class Generate>
Object generated(Generate generate) {
    GLuint id = 0;
    generate(1, &id);
    return Object(id);
}

inline GlBuffer makeBuffer() {
    return generated<GlBuffer>([](GLsizei n, GLuint* ids) { glGenBuffers(n, ids); });
}
inline GlVertexArray makeVertexArray() {
    return generated<GlVertexArray>([](GLsizei n, GLuint* ids) { glGenVertexArrays(n, ids); });
}
inline GlTexture makeTexture() {
    return generated<GlTexture>([](GLsizei n, GLuint* ids) { glGenTextures(n, ids); });
}
inline GlFramebuffer makeFramebuffer() {
    return generated<GlFramebuffer>([](GLsizei n, GLuint* ids) { glGenFramebuffers(n, ids); });
}

}  // namespace desktop
