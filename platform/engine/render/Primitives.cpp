/*
 * Draws lines, outlines and filled convex shapes straight from the caller's memory in one flat
 * colour. The public calls all end in one helper, which draws the waiting quads first so that
 * shapes land on top of what was queued before them. Lines and outlines share a stored colour,
 * while fills take their own.
 */
#include "platform/engine/render/Primitives.h"

#include <array>

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/QuadBatch.h"
#include "platform/engine/render/Shader.h"

namespace engine::primitives {

namespace {

Color4F lineColor{1, 1, 1, 1};

void drawShape(GLenum mode, std::span<const Point> points, const Color4F& color) {
    batch::flush();
    if (points.empty()) {
        return;
    }
    ShaderProgram* program = shaders::get(shaders::kUniformColor);
    program->use();
    program->setColor(std::array{color.r, color.g, color.b, color.a}.data());
    gl::enableAttributes(gl::kPositions);
    gl::pointAttributes();
    // The pointer is to client memory, which GL reads during `glDrawArrays`, so the points need to
    // live only until this call returns.
    glVertexAttribPointer(gl::kPositionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Point), points.data());
    glDrawArrays(mode, 0, static_cast<GLsizei>(points.size()));
}

std::array<Point, 4> cornersOf(Point corner, Point opposite) {
    // Goes around the edge, as both a line loop and a triangle fan need: (0, 0) and (4, 2) give
    // (0, 0), (4, 0), (4, 2), (0, 2).
    return {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
}

}  // namespace

void setColor(const Color4F& color) {
    lineColor = color;
}

Color4F getColor() {
    return lineColor;
}

void setLineWidth(float width) {
    if (width > 0) {
        batch::flush();
        glLineWidth(width);
    }
}

void drawLine(Point from, Point to) {
    drawShape(GL_LINES, std::array{from, to}, lineColor);
}

void drawRect(Point corner, Point opposite) {
    drawPolyline(cornersOf(corner, opposite), true);
}

void drawPolyline(std::span<const Point> points, bool closed) {
    drawShape(closed ? GL_LINE_LOOP : GL_LINE_STRIP, points, lineColor);
}

void fillRect(Point corner, Point opposite, const Color4F& color) {
    fillConvexPolygon(cornersOf(corner, opposite), color);
}

void fillConvexPolygon(std::span<const Point> points, const Color4F& color) {
    drawShape(GL_TRIANGLE_FAN, points, color);
}

}  // namespace engine::primitives
