#include "platform/engine/render/QuadBatch.h"

#include <algorithm>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/Shader.h"

namespace engine::batch {

namespace {

/// A corner as drawn: in world space, so z may be other than 0.
struct Corner {
    float x;
    float y;
    float z;
    float s;
    float t;
    Color4B color;
};

constexpr size_t kCornersPerQuad = 4;
constexpr size_t kIndicesPerQuad = 6;
/// What 16-bit indices can reach, in round figures.
constexpr size_t kQuadsPerCall = 4096;
constexpr size_t kCornersPerCall = kQuadsPerCall * kCornersPerQuad;
/// Room for several calls before the buffer is given back to the driver and filled from its start again.
constexpr size_t kBufferCorners = kCornersPerCall * 4;

struct Queue {
    State state;
    std::vector<Corner> corners = std::vector<Corner>(kCornersPerCall);
    size_t count = 0;

    uint32_t contextNumber = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    size_t bufferUsed = 0;
} queue;

/// Whether the matrix keeps w at 1, so that applying it before the projection gives what GL would.
bool foldable(const glm::mat4& m) {
    return m[0][3] == 0 && m[1][3] == 0 && m[2][3] == 0 && m[3][3] == 1;
}

Corner place(const glm::mat4& m, float x, float y, float s, float t, Color4B color) {
    return {m[0][0] * x + m[1][0] * y + m[3][0],
            m[0][1] * x + m[1][1] * y + m[3][1],
            m[0][2] * x + m[1][2] * y + m[3][2],
            s,
            t,
            color};
}

void makeBuffers() {
    if (queue.contextNumber == gl::contextNumber() && queue.vertexBuffer != 0) {
        return;
    }
    std::vector<GLushort> indices;
    indices.reserve(kQuadsPerCall * kIndicesPerQuad);
    for (size_t quad = 0; quad < kQuadsPerCall; ++quad) {
        for (const size_t corner : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(static_cast<GLushort>(quad * kCornersPerQuad + corner));
        }
    }
    glGenBuffers(1, &queue.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, queue.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glGenBuffers(1, &queue.vertexBuffer);
    queue.contextNumber = gl::contextNumber();
    queue.bufferUsed = kBufferCorners;
}

/// Makes the state current as a direct draw would, after drawing what was queued under another.
void begin(const State& state) {
    flush();
    state.program->use(projection().top());
    if (state.mask != 0) {
        gl::activeTexture(GL_TEXTURE1);
        gl::bindTexture(state.mask);
    }
    gl::activeTexture(GL_TEXTURE0);
    gl::bindTexture(state.texture);
    gl::setBlendFunc(state.blend);
    if (state.usesColor) {
        state.program->setColor(state.color.data());
    }
    queue.state = state;
}

template <class Corners>
bool enqueue(const State& state, size_t count, const Corners& cornerAt) {
    const glm::mat4& matrix = modelView().top();
    if (!foldable(matrix)) {
        flush();
        return false;
    }
    for (size_t done = 0; done < count;) {
        if (queue.count == kCornersPerCall) {
            flush();
        }
        if (queue.count == 0 || !(state == queue.state)) {
            begin(state);
        }
        const size_t now = std::min(kCornersPerCall - queue.count, count - done);
        for (size_t i = 0; i < now; ++i) {
            queue.corners[queue.count + i] = cornerAt(matrix, done + i);
        }
        queue.count += now;
        done += now;
    }
    return true;
}

/// A white tint changes nothing, so such quads draw with the program's untinted form where it has one.
State withoutWhiteTint(const State& state, bool white) {
    ShaderProgram* untinted = white ? shaders::untinted(state.program) : nullptr;
    if (!untinted) {
        return state;
    }
    if (state.usesColor) {
        state.program->setColorLater(state.color.data());
    }
    return {untinted, state.texture, state.mask, state.blend};
}

}  // namespace

bool add(const State& tinted, std::span<const Vertex> corners) {
    constexpr Color4B kWhite{255, 255, 255, 255};
    const bool white = std::ranges::all_of(corners, [&](const Vertex& corner) { return corner.color == kWhite; });
    const State state = withoutWhiteTint(tinted, white && !tinted.usesColor);
    return enqueue(state, corners.size() / kCornersPerQuad * kCornersPerQuad, [&](const glm::mat4& m, size_t i) {
        const Vertex& v = corners[i];
        return place(m, v.position.x, v.position.y, v.texCoord.x, v.texCoord.y, v.color);
    });
}

bool add(const State& tinted, const float* positions, const float* texCoords, size_t stride, size_t corners) {
    const State state =
        withoutWhiteTint(tinted, tinted.usesColor && tinted.color == std::array{1.0f, 1.0f, 1.0f, 1.0f});
    const size_t step = stride == 0 ? 2 : stride / sizeof(float);
    return enqueue(state, corners / kCornersPerQuad * kCornersPerQuad, [&](const glm::mat4& m, size_t i) {
        const float* position = positions + i * step;
        const float* texCoord = texCoords + i * step;
        return place(m, position[0], position[1], texCoord[0], texCoord[1], Color4B{255, 255, 255, 255});
    });
}

void flush() {
    if (queue.count == 0) {
        return;
    }
    // Taken first: the calls below must not find anything queued.
    const size_t count = queue.count;
    queue.count = 0;

    makeBuffers();
    glBindBuffer(GL_ARRAY_BUFFER, queue.vertexBuffer);
    if (queue.bufferUsed + count > kBufferCorners) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBufferCorners * sizeof(Corner)), nullptr,
                     GL_STREAM_DRAW);
        queue.bufferUsed = 0;
    }
    const size_t offset = queue.bufferUsed * sizeof(Corner);
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(count * sizeof(Corner)),
                    queue.corners.data());
    queue.bufferUsed += count;

    const auto at = [offset](size_t member) { return reinterpret_cast<const void*>(uintptr_t{offset + member}); };
    gl::enableAttributes(gl::kPositions | gl::kColors | gl::kTexCoords);
    glVertexAttribPointer(gl::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), at(offsetof(Corner, x)));
    glVertexAttribPointer(gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), at(offsetof(Corner, s)));
    glVertexAttribPointer(gl::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Corner),
                          at(offsetof(Corner, color)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, queue.indexBuffer);
    // The blend may have changed since the run began, back and forth between the draws of one node.
    const BlendFunc current = gl::blendFunc();
    const bool ownBlend = !(queue.state.blend == current);
    if (ownBlend) {
        glBlendFunc(queue.state.blend.source, queue.state.blend.destination);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count / kCornersPerQuad * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                   nullptr);
    if (ownBlend) {
        glBlendFunc(current.source, current.destination);
    }
    // Others draw from memory.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

bool isPending() {
    return queue.count != 0;
}

void forget() {
    queue.count = 0;
}

}  // namespace engine::batch
