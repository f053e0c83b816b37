#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

namespace engine {

/// The two factors of GL's blend function.
struct BlendFunc {
    GLenum source = GL_ONE;
    GLenum destination = GL_ONE_MINUS_SRC_ALPHA;

    bool operator==(const BlendFunc&) const = default;
};

constexpr BlendFunc kBlendPremultiplied{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kBlendStraight{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
constexpr BlendFunc kBlendAdditive{GL_SRC_ALPHA, GL_ONE};
constexpr BlendFunc kBlendOpaque{GL_ONE, GL_ZERO};

/// GL state changes that skip what is already set. Texture bindings, the active unit, the program, the blend function
/// and the enabled attributes must change only through here; blending and scissoring may also be switched directly,
/// after `batch::flush()`. Changes that concern queued quads draw them first. GL thread only, except where noted.
namespace gl {

/// Where every program has its vertex attributes.
constexpr GLuint kPositionAttribute = 0;
constexpr GLuint kColorAttribute = 1;
constexpr GLuint kTexCoordAttribute = 2;

/// Flags for `enableAttributes`.
constexpr unsigned kPositions = 1u << kPositionAttribute;
constexpr unsigned kColors = 1u << kColorAttribute;
constexpr unsigned kTexCoords = 1u << kTexCoordAttribute;

/// Enables exactly the given attributes.
void enableAttributes(unsigned attributes);

/// Notes who points the vertex attributes, for whoever draws from the same place again: every caller of
/// glVertexAttribPointer comes here first, with a token of its own or none. True when the pointers must be set, that is
/// unless the same token pointed them last. Pointing them again where they already point costs the driver more than a
/// draw whose state has not changed.
bool pointAttributes(const void* owner = nullptr);

void setBlendFunc(BlendFunc blend);
/// The last blend function set through here, or noted.
BlendFunc blendFunc();
/// For queued quads: the blend function that their draw would have left, which GL gets once they are drawn.
void noteBlendFunc(BlendFunc blend);
/// For the draws of queued quads: sets GL's blend function alone, where it differs.
void applyBlendFunc(BlendFunc blend);

/// `unit` is GL_TEXTURE0, GL_TEXTURE1 ...
void activeTexture(GLenum unit);
/// Binds on the active unit.
void bindTexture(GLuint name);
/// A new texture name, bound on the active unit, that clamps at its edges.
GLuint createTexture(GLint filter);
/// GL_LINEAR or GL_NEAREST, for the bound texture.
void setTextureFilter(GLint filter);
/// Any thread: off the GL thread the name is deleted at the start of the next frame.
void deleteTexture(GLuint name);

void useProgram(GLuint program);

/// Counts the GL contexts so far. A name made under an earlier number is gone and must not be deleted. Any thread.
uint32_t contextNumber();
/// Whether the caller is the thread that last announced a context. Any thread.
bool isGlThread();

/// Any thread, once there has been a context.
int maxTextureSize();
bool supportsPvrtc();

/// For the renderer: starts over in a new context, and deletes the names that other threads gave up.
void adoptContext();
void deleteOrphanedTextures();

}  // namespace gl

}  // namespace engine
