/*
 * Builds vertices for textured quads and draws them. Quads and four-corner strips are first
 * offered to the batch; whatever it refuses is drawn directly after `prepare` has flushed the
 * batch and set program, texture and blending.
 */
#include "platform/engine/render/Vertex.h"

#include <vector>

#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/render/Texture.h"

namespace engine {

namespace {

// Four corners each make 16384 vertices, so the highest index, 16383, fits 16 bits.
constexpr size_t kQuadsPerCall = 4096;
// Two triangles that share the edge between corners 1 and 2, covering the same area as a strip of
// the four corners.
constexpr std::array<GLushort, 6> kQuadTriangles{0, 1, 2, 3, 2, 1};

bool prepare(Texture& texture, BlendFunc blend) {
    batch::flush();
    ShaderProgram* program = texture.getShaderProgram();
    if (!program) {
        return false;
    }
    program->use();
    texture.bindTexture();
    gl::setBlendFunc(blend);
    return true;
}

/// False when the quads must be drawn directly.
bool queue(std::span<const Vertex> corners, Texture& texture, BlendFunc blend) {
    ShaderProgram* program = texture.getShaderProgram();
    if (!program) {
        return true;  // nothing to draw with
    }
    // Uploading gives the texture new names, and the batch entry below records them.
    texture.finishUpload();
    return batch::add({program, texture.getName(), texture.getNameMask(), blend}, corners);
}

void pointAt(const Vertex& first) {
    gl::enableAttributes(gl::kPositions | gl::kColors | gl::kTexCoords);
    gl::pointAttributes();
    // The offsets come from the address of the first vertex, so the vertices must stay in memory
    // until the draw call. For colours, `GL_TRUE` maps bytes 0 to 255 onto 0 to 1.
    glVertexAttribPointer(gl::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.position);
    glVertexAttribPointer(gl::kTexCoordAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), &first.texCoord);
    glVertexAttribPointer(gl::kColorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), &first.color);
}

std::vector<GLushort> makeQuadIndices() {
    std::vector<GLushort> indices;
    for (size_t quad = 0; quad < kQuadsPerCall; ++quad) {
        for (const GLushort corner : kQuadTriangles) {
            indices.push_back(static_cast<GLushort>(quad * 4 + corner));
        }
    }
    return indices;
}

}  // namespace

Quad makeQuad(const Rect& area, const Rect& texCoords, Color4B color) {
    // Corners run bottom-left, bottom-right, top-left, top-right. The lower ones take the larger
    // vertical texture coordinate, as the picture's top row is at 0.
    return {{
        {{area.getMinX(), area.getMinY()}, {texCoords.getMinX(), texCoords.getMaxY()}, color},
        {{area.getMaxX(), area.getMinY()}, {texCoords.getMaxX(), texCoords.getMaxY()}, color},
        {{area.getMinX(), area.getMaxY()}, {texCoords.getMinX(), texCoords.getMinY()}, color},
        {{area.getMaxX(), area.getMaxY()}, {texCoords.getMaxX(), texCoords.getMinY()}, color},
    }};
}

Color4B vertexColor(Color3B tint, uint8_t opacity, bool dimsTint) {
    // With `dimsTint` the opacity is worked into the colour channels as well as alpha, as
    // premultiplied blending needs.
    return Color4B::from(dimsTint ? modulate(tint, {opacity, opacity, opacity}) : tint, opacity);
}

void drawVertices(GLenum mode, std::span<const Vertex> vertices, Texture& texture, BlendFunc blend) {
    // A strip of exactly four vertices has the corner order of a `Quad`, so it can join the batch.
    if (mode == GL_TRIANGLE_STRIP && vertices.size() == Quad().size() && queue(vertices, texture, blend)) {
        return;
    }
    if (!vertices.empty() && prepare(texture, blend)) {
        pointAt(vertices.front());
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    }
}

void drawQuads(std::span<const Quad> quads, Texture& texture, BlendFunc blend) {
    if (quads.empty() || queue({quads.front().data(), quads.size() * Quad().size()}, texture, blend)) {
        return;
    }
    if (prepare(texture, blend)) {
        drawQuads(quads);
    }
}

// Sets no program, texture or blending: the caller must have done so.
void drawQuads(std::span<const Quad> quads) {
    batch::flush();
    static const std::vector<GLushort> indices = makeQuadIndices();
    // 10000 quads go out as 4096, 4096 and 1808. Each call points the attributes at its own first
    // quad, so the same indices from 0 serve them all.
    for (size_t first = 0; first < quads.size(); first += kQuadsPerCall) {
        const size_t count = std::min(kQuadsPerCall, quads.size() - first);
        pointAt(quads[first].front());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * kQuadTriangles.size()), GL_UNSIGNED_SHORT,
                       indices.data());
    }
}

}  // namespace engine
