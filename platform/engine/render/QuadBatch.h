#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <span>

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/Vertex.h"

namespace engine {

class ShaderProgram;

/// Joins textured quads with the same program, textures, blend and tint into one draw call. The model-view matrix is
/// folded into the vertices, so quads of different nodes join too. A quad joins an earlier run of its state when no
/// quad queued after that run meets it on the screen, since the order of quads that share no pixel does not show; one
/// wholly off the screen is left out. Each run sets its GL state as it is drawn, its blend function included, and GL is
/// then left as the last quad's own draw would have left it. Whatever else changes what a draw does (a program or
/// texture change through `gl::`, a uniform, scissor, stencil, blending switched, a framebuffer, the projection,
/// texture pixels or filters, a direct draw) first calls `flush`, and the director flushes at the end of every frame.
/// GL thread only.
namespace batch {

/// What the quads of one draw call share.
struct State {
    ShaderProgram* program = nullptr;
    GLuint texture = 0;
    /// The alpha mask on unit 1, or 0.
    GLuint mask = 0;
    BlendFunc blend;
    /// For the programs that tint by "u_color"; the others take the vertices' colour.
    bool usesColor = false;
    std::array<float, 4> color{};

    bool operator==(const State&) const = default;
};

/// Queues quads of four corners each, in strip order, in the current model-view space. False, with nothing queued,
/// when the model-view matrix cannot be folded into vertices: the caller then draws them itself.
bool add(const State& state, std::span<const Vertex> corners);
/// The same for separate arrays of (x, y) and (s, t) pairs, `stride` bytes apart (0 when packed), without colours.
bool add(const State& state, const float* positions, const float* texCoords, size_t stride, size_t corners);

/// Draws what is queued. Cheap when nothing is.
void flush();

/// Whether quads wait to be drawn.
bool isPending();

/// For a new context: what was queued in the old one is gone.
void forget();

}  // namespace batch

}  // namespace engine
