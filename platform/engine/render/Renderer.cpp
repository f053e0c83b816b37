/*
 * Prepares GL for a new context, setting up blending before textures are restored, and for each
 * new frame.
 */
#include "platform/engine/render/Renderer.h"

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/render/Texture.h"

namespace engine::renderer {

void contextCreated() {
    gl::adoptContext();
    glEnable(GL_BLEND);
    gl::setBlendFunc(kBlendPremultiplied);
    Texture::restoreAll();
}

void beginFrame() {
    batch::flush();
    gl::deleteOrphanedTextures();
    // `glClear` obeys the scissor box, so a test left on would clear only part of the screen.
    glDisable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

}  // namespace engine::renderer
