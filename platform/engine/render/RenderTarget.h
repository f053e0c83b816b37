#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine {

/// A texture, with a stencil buffer, that takes the screen's place for a while. It follows the viewport's size and
/// outlives a lost context. GL thread only.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget() { deleteNames(); }
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    /// Clears the texture and draws into it from now on. False, with nothing changed, if the GPU refuses.
    bool begin();
    /// Only after a `begin` that succeeded.
    void end();

    /// Its first row is the bottom of the screen.
    GLuint getTextureName() const { return texture_; }

private:
    void build(GLsizei width, GLsizei height);
    void deleteNames();

    GLuint framebuffer_ = 0;
    GLuint texture_ = 0;
    GLuint stencil_ = 0;
    GLint previousFramebuffer_ = 0;
    GLsizei width_ = 0;
    GLsizei height_ = 0;
    uint32_t contextNumber_ = 0;
    bool complete_ = false;
};

}  // namespace engine
