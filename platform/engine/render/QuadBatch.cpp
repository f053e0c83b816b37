#include "platform/engine/render/QuadBatch.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <optional>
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

/// Where a quad lands in clip space, edges included.
struct Box {
    float left;
    float bottom;
    float right;
    float top;

    bool meets(const Box& other) const {
        return left <= other.right && other.left <= right && bottom <= other.top && other.bottom <= top;
    }
    void add(const Box& other) {
        left = std::min(left, other.left);
        bottom = std::min(bottom, other.bottom);
        right = std::max(right, other.right);
        top = std::max(top, other.top);
    }
};

constexpr size_t kCornersPerQuad = 4;
constexpr size_t kIndicesPerQuad = 6;
/// The most quads that wait, in all runs together.
constexpr size_t kQuadsPerCall = 4096;
constexpr size_t kCornersPerCall = kQuadsPerCall * kCornersPerQuad;
/// Room for several calls before the buffer is given back to the driver and filled from its start again: as many
/// corners as 16-bit indices reach, so that the attributes point at its start for good and each call draws from its
/// own part of the indices.
constexpr size_t kBufferCorners = 65536;
constexpr size_t kBufferQuads = kBufferCorners / kCornersPerQuad;
static_assert(kBufferCorners % kCornersPerCall == 0);
/// How many runs wait to be joined, at most: a quad looks back over them for one of its state. When that many wait,
/// the older half is drawn, in calls that share one upload.
constexpr size_t kOpenRuns = 32;

using QuadCorners = std::array<Corner, kCornersPerQuad>;

/// Waiting quads are kept in chunks of a shared pool, so that the memory of the queue stays that of its most quads.
constexpr size_t kChunkQuads = 64;
struct Chunk {
    std::array<QuadCorners, kChunkQuads> quads;
    std::array<Box, kChunkQuads> boxes;
    size_t count = 0;
};

/// Quads of one state, to be drawn in one call.
struct Run {
    State state;
    std::vector<uint32_t> chunks;
    size_t quads = 0;
    Box bounds{};
};

/// All that a queue can fill: its most quads in whole chunks, and a part-filled one for each run.
constexpr size_t kMostChunks = kQuadsPerCall / kChunkQuads + kOpenRuns + 1;

struct Queue {
    Queue() {
        for (Run& run : runs) {
            run.chunks.reserve(kQuadsPerCall / kChunkQuads + 1);
        }
        chunks.reserve(kMostChunks);
        freeChunks.reserve(kMostChunks);
    }

    /// The first `open` are waiting, oldest first; the rest are room for later ones. Nothing is allocated per frame.
    std::vector<Run> runs = std::vector<Run>(kOpenRuns + 1);
    size_t open = 0;
    size_t quads = 0;
    /// While runs are drawn, the `gl::` calls that they make must not draw them again.
    bool drawing = false;
    /// The state of the last quad queued: what GL is left with once they are drawn, as if each had been drawn alone.
    State last;

    std::vector<Chunk> chunks;
    std::vector<uint32_t> freeChunks;
    std::vector<Corner> staging = std::vector<Corner>(kCornersPerCall);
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
    indices.reserve(kBufferQuads * kIndicesPerQuad);
    for (size_t quad = 0; quad < kBufferQuads; ++quad) {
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

/// Makes the state current as a direct draw would have. The blend goes straight to GL: `gl::` keeps the one that
/// callers set, which GL gets back once the runs are drawn.
void apply(const State& state) {
    state.program->useForQueued(projection().top(), state.usesColor ? state.color.data() : nullptr);
    if (state.mask != 0) {
        gl::activeTexture(GL_TEXTURE1);
        gl::bindTexture(state.mask);
    }
    gl::activeTexture(GL_TEXTURE0);
    gl::bindTexture(state.texture);
    gl::applyBlendFunc(state.blend);
}

/// Draws the oldest `count` runs, each in one call, and leaves the others waiting.
void drawRuns(size_t count) {
    queue.drawing = true;
    makeBuffers();
    size_t corners = 0;
    for (size_t i = 0; i < count; ++i) {
        for (const uint32_t id : queue.runs[i].chunks) {
            const Chunk& chunk = queue.chunks[id];
            for (size_t quad = 0; quad < chunk.count; ++quad) {
                std::ranges::copy(chunk.quads[quad], queue.staging.begin() + static_cast<std::ptrdiff_t>(corners));
                corners += kCornersPerQuad;
            }
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, queue.vertexBuffer);
    if (queue.bufferUsed + corners > kBufferCorners) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kBufferCorners * sizeof(Corner)), nullptr,
                     GL_STREAM_DRAW);
        queue.bufferUsed = 0;
    }
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(queue.bufferUsed * sizeof(Corner)),
                    static_cast<GLsizeiptr>(corners * sizeof(Corner)), queue.staging.data());
    gl::enableAttributes(gl::kPositions | gl::kColors | gl::kTexCoords);
    if (gl::pointAttributes(&queue)) {
        const auto at = [](size_t member) { return reinterpret_cast<const void*>(uintptr_t{member}); };
        glVertexAttribPointer(gl::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, sizeof(Corner), at(offsetof(Corner, x)));
        glVertexAttribPointer(gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Corner), at(offsetof(Corner, s)));
        glVertexAttribPointer(gl::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Corner),
                              at(offsetof(Corner, color)));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, queue.indexBuffer);
    for (size_t i = 0; i < count; ++i) {
        Run& run = queue.runs[i];
        apply(run.state);
        const size_t firstIndex = queue.bufferUsed / kCornersPerQuad * kIndicesPerQuad;
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * kIndicesPerQuad), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(uintptr_t{firstIndex * sizeof(GLushort)}));
        queue.bufferUsed += run.quads * kCornersPerQuad;
        queue.quads -= run.quads;
        for (const uint32_t id : run.chunks) {
            queue.chunks[id].count = 0;
            queue.freeChunks.push_back(id);
        }
        run.chunks.clear();
        run.quads = 0;
    }
    // Others draw from memory.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    std::rotate(queue.runs.begin(), queue.runs.begin() + static_cast<std::ptrdiff_t>(count),
                queue.runs.begin() + static_cast<std::ptrdiff_t>(queue.open));
    queue.open -= count;
    queue.drawing = false;
}

/// The projection's clip space. GL draws nothing outside it, and nothing where two quads do not meet depends on
/// which of them is drawn first.
class Screen {
public:
    explicit Screen(const glm::mat4& projection) : m_(projection), affine_(foldable(projection)) {}

    /// Whether quads may be told apart by where they land, which a projection that divides by w does not allow.
    bool affine() const { return affine_; }

    Box boxOf(const QuadCorners& quad) const {
        Box box{1e30f, 1e30f, -1e30f, -1e30f};
        for (const Corner& corner : quad) {
            const float x = m_[0][0] * corner.x + m_[1][0] * corner.y + m_[2][0] * corner.z + m_[3][0];
            const float y = m_[0][1] * corner.x + m_[1][1] * corner.y + m_[2][1] * corner.z + m_[3][1];
            box.add({x, y, x, y});
        }
        return box;
    }

    static bool misses(const Box& box) { return box.right < -1 || box.left > 1 || box.top < -1 || box.bottom > 1; }

private:
    const glm::mat4& m_;
    bool affine_;
};

/// Where a quad of `state` (or, for a white one, of `untinted`) joins: the last run of its state, unless a quad of a
/// run since then meets it. Null when it starts a run.
Run* runFor(const State& state, const State* untinted, const Box& box, bool separable) {
    const auto fits = [&](const Run& run) { return run.state == state || (untinted && run.state == *untinted); };
    const auto meets = [&](const Run& run) {
        return run.bounds.meets(box) && std::ranges::any_of(run.chunks, [&](uint32_t id) {
                   const Chunk& chunk = queue.chunks[id];
                   return std::any_of(chunk.boxes.begin(),
                                      chunk.boxes.begin() + static_cast<std::ptrdiff_t>(chunk.count),
                                      [&](const Box& quad) { return quad.meets(box); });
               });
    };
    for (size_t i = queue.open; i-- > 0;) {
        Run& run = queue.runs[i];
        if (fits(run)) {
            return &run;
        }
        if (!separable || meets(run)) {
            return nullptr;
        }
    }
    return nullptr;
}

void queueQuad(const State& state, const State* untinted, const QuadCorners& quad, const Box& box, bool separable) {
    if (queue.quads == kQuadsPerCall) {
        flush();
    }
    Run* run = runFor(state, untinted, box, separable);
    if (!run) {
        if (queue.open == kOpenRuns) {
            drawRuns(kOpenRuns / 2);
        }
        run = &queue.runs[queue.open++];
        run->state = untinted ? *untinted : state;
        run->bounds = box;
    }
    if (run->chunks.empty() || queue.chunks[run->chunks.back()].count == kChunkQuads) {
        if (queue.freeChunks.empty()) {
            queue.freeChunks.push_back(static_cast<uint32_t>(queue.chunks.size()));
            queue.chunks.emplace_back();
        }
        run->chunks.push_back(queue.freeChunks.back());
        queue.freeChunks.pop_back();
    }
    Chunk& chunk = queue.chunks[run->chunks.back()];
    chunk.quads[chunk.count] = quad;
    chunk.boxes[chunk.count] = box;
    ++chunk.count;
    ++run->quads;
    run->bounds.add(box);
    ++queue.quads;
    queue.last = run->state;
}

/// Quads off the screen are left out: they would draw nothing, and would only break the run they fall into.
template <class Corners>
bool enqueue(const State& state, const State* untinted, size_t count, const Corners& cornerAt) {
    const glm::mat4& matrix = modelView().top();
    if (!foldable(matrix)) {
        flush();
        return false;
    }
    const Screen screen(projection().top());
    for (size_t first = 0; first < count; first += kCornersPerQuad) {
        QuadCorners quad;
        for (size_t i = 0; i < kCornersPerQuad; ++i) {
            quad[i] = cornerAt(matrix, first + i);
        }
        const Box box = screen.boxOf(quad);
        if (screen.affine() && Screen::misses(box)) {
            continue;
        }
        queueQuad(state, untinted, quad, box, screen.affine());
    }
    if (count > 0) {
        // What a draw of them alone would have left behind, even where none of them was on the screen: later draws
        // may take the blend and the tint that they find.
        gl::noteBlendFunc(state.blend);
        if (!isPending()) {
            gl::applyBlendFunc(state.blend);
        }
        if (state.usesColor) {
            state.program->setColorLater(state.color.data());
        }
    }
    return true;
}

/// A white tint changes nothing, so such quads may draw with the program's untinted form where it has one.
std::optional<State> untintedForm(const State& state, bool white) {
    ShaderProgram* untinted = white ? shaders::untinted(state.program) : nullptr;
    if (!untinted) {
        return std::nullopt;
    }
    return State{untinted, state.texture, state.mask, state.blend};
}

}  // namespace

bool add(const State& state, std::span<const Vertex> corners) {
    constexpr Color4B kWhite{255, 255, 255, 255};
    const bool white = std::ranges::all_of(corners, [&](const Vertex& corner) { return corner.color == kWhite; });
    const std::optional<State> untinted = untintedForm(state, white && !state.usesColor);
    return enqueue(state, untinted ? &*untinted : nullptr, corners.size() / kCornersPerQuad * kCornersPerQuad,
                   [&](const glm::mat4& m, size_t i) {
                       const Vertex& v = corners[i];
                       return place(m, v.position.x, v.position.y, v.texCoord.x, v.texCoord.y, v.color);
                   });
}

bool add(const State& state, const float* positions, const float* texCoords, size_t stride, size_t corners) {
    const std::optional<State> untinted =
        untintedForm(state, state.usesColor && state.color == std::array{1.0f, 1.0f, 1.0f, 1.0f});
    const size_t step = stride == 0 ? 2 : stride / sizeof(float);
    return enqueue(state, untinted ? &*untinted : nullptr, corners / kCornersPerQuad * kCornersPerQuad,
                   [&](const glm::mat4& m, size_t i) {
                       const float* position = positions + i * step;
                       const float* texCoord = texCoords + i * step;
                       return place(m, position[0], position[1], texCoord[0], texCoord[1], Color4B{255, 255, 255, 255});
                   });
}

void flush() {
    if (queue.open == 0 || queue.drawing) {
        return;
    }
    const State& drawnLast = queue.runs[queue.open - 1].state;
    const bool leftElsewhere = !(drawnLast == queue.last);
    drawRuns(queue.open);
    if (leftElsewhere) {
        apply(queue.last);
    }
    gl::applyBlendFunc(gl::blendFunc());
}

bool isPending() {
    return queue.open != 0 && !queue.drawing;
}

void forget() {
    for (Run& run : queue.runs) {
        run.chunks.clear();
        run.quads = 0;
    }
    queue.freeChunks.clear();
    for (uint32_t id = 0; id < queue.chunks.size(); ++id) {
        queue.chunks[id].count = 0;
        queue.freeChunks.push_back(id);
    }
    queue.open = 0;
    queue.quads = 0;
}

}  // namespace engine::batch
