/*
 * Redirects drawing into a texture between `begin` and `end`, then returns to the framebuffer that
 * was bound before. The texture and its stencil buffer are built on first use and again when the
 * viewport's size or the context changes. Waiting quads are drawn at both switches, so that each
 * lands in the framebuffer it was queued for.
 */
#include "platform/engine/render/RenderTarget.h"

#include <array>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/GlState.h"
#include "platform/engine/render/PixelFormat.h"
#include "platform/engine/render/QuadBatch.h"

namespace engine {

bool RenderTarget::begin() {
    batch::flush();
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    // Read before `build`, which ends by binding it again. A second `begin` on the same target
    // before `end` would overwrite it with the target's own framebuffer.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    if (contextNumber_ != gl::contextNumber() || width_ != viewport[2] || height_ != viewport[3]) {
        // A failed build also records its size and context, so it is not tried again each frame,
        // only once one of them changes.
        build(viewport[2], viewport[3]);
    }
    if (complete_) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        std::array<GLfloat, 4> background{};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, background.data());
        glClearColor(0, 0, 0, 0);
        // Clipping that is in progress lets everything through here, and applies when the texture is drawn.
        glClearStencil(0xFF);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The frame's own `glClear` uses this value too, and would otherwise fill the screen's
        // stencil with 0xFF.
        glClearStencil(0);
        glClearColor(background[0], background[1], background[2], background[3]);
    }
    return complete_;
}

void RenderTarget::end() {
    batch::flush();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
}

void RenderTarget::build(GLsizei width, GLsizei height) {
    // Must come before the new context number is stored, since it compares the old one to tell
    // whether the names still exist.
    deleteNames();
    contextNumber_ = gl::contextNumber();
    width_ = width;
    height_ = height;

    texture_ = gl::createTexture(GL_LINEAR);
    gl::uploadPixels(PixelFormat::RGBA8888, width, height, nullptr);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, width, height);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    end();
    if (!complete_) {
        log("RenderTarget: the GPU cannot draw into a texture of %d x %d", width, height);
    }
}

void RenderTarget::deleteNames() {
    // Names from a lost context died with it, and in the new one the same numbers may belong to
    // other objects.
    if (framebuffer_ != 0 && contextNumber_ == gl::contextNumber()) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &stencil_);
        gl::deleteTexture(texture_);
    }
}

}  // namespace engine
