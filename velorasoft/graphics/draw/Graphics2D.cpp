/*
 * Draws lines, outlines, rectangles and texture regions through the engine, using the colour,
 * alpha, blend and chosen texture that a context holds. Shape calls go to the engine's primitives.
 * Image calls narrow down to `drawImageRegionSize`, which builds a quad and hands it to the
 * texture; fans have a path of their own. Transforms act on the engine's model-view matrix, and
 * the shape colour and blend are passed on to the engine as well, so contexts share those while
 * each keeps its own record of what it last set.
 */
#include "velorasoft/graphics/draw/Graphics2D.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/engine/render/GlState.h"
#include "platform/engine/render/MatrixStack.h"
#include "platform/engine/render/Primitives.h"
#include "platform/engine/render/QuadBatch.h"
#include "velorasoft/core/math/Math.h"
#include "velorasoft/graphics/draw/IImage.h"
#include "velorasoft/graphics/draw/Quads.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/values/ImageAnchor.h"

namespace vl {

namespace primitives = engine::primitives;

namespace {

// Every oval gets this many points whatever its size, so a very large one shows straight sides.
constexpr int kOvalPoints = 32;

engine::Color4F toEngine(const Color& color) {
    return {color.R, color.G, color.B, color.A};
}

// The start passes through `Math::toDegree` before it reaches `pointOnEllipse`, so callers give it
// in radians.
void outlineOval(const Rectangle2D& bounds, float start, bool closed) {
    std::array<engine::Point, kOvalPoints> points;
    for (int i = 0; i < kOvalPoints; ++i) {
        const Point2D point = pointOnEllipse(bounds, i, kOvalPoints, Math::toDegree(start));
        points[i] = {point.x, point.y};
    }
    primitives::drawPolyline(points, closed);
}

// Copies the corners into the engine's own point type; a count of 0 gives an empty polyline.
void outlinePolygon(const Point2D* corners, int count, bool closed) {
    std::vector<engine::Point> points;
    for (int i = 0; i < count; ++i) {
        points.emplace_back(corners[i].x, corners[i].y);
    }
    primitives::drawPolyline(points, closed);
}

/// Calls `draw(offset, length)` for each repeat of `span` within `total`; the last may be cut short.
template <class Draw>
void repeat(float span, float total, Draw draw) {
    // The second test stops a span that is 0, negative or too small to move the offset.
    for (float offset = 0; offset < total && offset + span > offset; offset += span) {
        // With a span of 10 and a total of 25 the calls are (0, 10), (10, 10) and (20, 5). A total
        // of 0 or less gives no call.
        draw(offset, std::min(span, total - offset));
    }
}

}  // namespace

Graphics2D* Graphics2D::g_pGobal = nullptr;

// Made on first use, so its starting blend is the one in force at that moment. There is no lock,
// which is why the first call too belongs on the GL thread.
Graphics2D* Graphics2D::getGobal() {
    if (!g_pGobal) {
        g_pGobal = new Graphics2D;
    }
    return g_pGobal;
}

Graphics2D::Graphics2D() {
    // Not GL's own: while quads wait to be drawn, it may still be an older one than theirs.
    const engine::BlendFunc blend = engine::gl::blendFunc();
    blend_ = {static_cast<int>(blend.source), static_cast<int>(blend.destination)};
    // This also reaches the engine's primitives: constructing any context, a `BufferedGraphis2D`
    // included, turns the current shape colour white.
    setColor(COLOR_WHITE);
}

void Graphics2D::setColor(const Color& color) {
    // The colour is kept without the context's alpha, so that `setAlpha` can work out the product
    // afresh each time instead of multiplying an earlier product again.
    color_ = color;
    primitives::setColor(toEngine(getPremultipliedColor()));
}

Color Graphics2D::getPremultipliedColor() const {
    // A colour alpha of 0.5 under a context alpha of 0.5 gives 0.25; red, green and blue stay as
    // they were.
    return {color_.R, color_.G, color_.B, color_.A * getAlpha()};
}

void Graphics2D::pushColor() {
    colorStack_.push_back(color_);
}

void Graphics2D::popColor() {
    if (!colorStack_.empty()) {
        // The colour must be set before the pop, because `back()` is a reference into the stack.
        // Going through `setColor` applies the context's present alpha, not the one at the time of
        // the push. A pop without a push changes nothing.
        setColor(colorStack_.back());
        colorStack_.pop_back();
    }
}

float Graphics2D::setAlpha(float alpha) {
    const float previous = std::exchange(renderColor_[3], alpha);
    // Sends the unchanged colour again, since the primitives hold it with the old alpha already
    // multiplied in.
    setColor(color_);
    return previous;
}

void Graphics2D::setRenderColor4F(float r, float g, float b, float a) {
    std::ranges::copy(std::array{r, g, b, a}, renderColor_);
}

void Graphics2D::setBlend(Blend blend) {
    blend_ = blend;
    // Goes through the engine's state and not straight to GL, because quads may still be waiting
    // that need the earlier blend.
    engine::gl::setBlendFunc({static_cast<GLenum>(blend.sfactor), static_cast<GLenum>(blend.dfactor)});
}

void Graphics2D::pushBlend() {
    blendStack_.push_back(blend_);
}

void Graphics2D::popBlend() {
    if (!blendStack_.empty()) {
        // Sets the blend in the engine as well as in the record; an empty stack leaves both alone.
        setBlend(blendStack_.back());
        blendStack_.pop_back();
    }
}

void Graphics2D::translate(float x, float y) {
    engine::modelView().translate(x, y);
}

void Graphics2D::rotate(float degrees) {
    engine::modelView().rotate(degrees);
}

void Graphics2D::scale(float sx, float sy) {
    engine::modelView().scale(sx, sy);
}

void Graphics2D::pushTransform() {
    engine::modelView().push();
}

void Graphics2D::popTransform() {
    engine::modelView().pop();
}

void Graphics2D::cglEnable(unsigned capability) {
    // Quads that wait in the batch were queued under the old state, so they must be drawn before
    // the capability changes.
    engine::batch::flush();
    glEnable(capability);
}

void Graphics2D::cglDisable(unsigned capability) {
    engine::batch::flush();
    glDisable(capability);
}

void Graphics2D::drawLine(float x1, float y1, float x2, float y2) {
    primitives::drawLine({x1, y1}, {x2, y2});
}

void Graphics2D::drawRect(float x, float y, float w, float h) {
    // The engine takes two opposite corners, not a size: x 10 with w 5 ends at 15.
    primitives::drawRect({x, y}, {x + w, y + h});
}

void Graphics2D::fillRect(float x, float y, float w, float h) {
    // The colour is passed explicitly here, so the one last given to `primitives::setColor`, with
    // the context's alpha in it, is not what this call hands over.
    primitives::fillRect({x, y}, {x + w, y + h}, toEngine(color_));
}

void Graphics2D::drawOval(float x, float y, float w, float h) {
    drawArc(x, y, w, h, 0, 360);
}

void Graphics2D::fillOval(float x, float y, float w, float h) {
    fillArc(x, y, w, h, 0, 360);
}

void Graphics2D::drawArc(float x, float y, float w, float h, float start, float /*extent*/) {
    outlineOval({x, y, w, h}, start, false);
}

void Graphics2D::fillArc(float x, float y, float w, float h, float start, float /*extent*/) {
    outlineOval({x, y, w, h}, start, true);
}

void Graphics2D::drawPolygon(const Point2D* points, int count) {
    outlinePolygon(points, count, false);
}

void Graphics2D::fillPolygon(const Point2D* points, int count) {
    outlinePolygon(points, count, true);
}

void Graphics2D::beginImage(VLTexture2D* texture) {
    const bool ready = texture && texture->beginRender() != 0;
    image_ = texture;
    // A null texture, or one that cannot be made ready, counts as 1 x 1, so the scaled forms still
    // have a size to work with. The pointer is stored either way, and only null makes the draws
    // return early.
    imageWidth_ = ready ? static_cast<float>(texture->getContentW()) : 1;
    imageHeight_ = ready ? static_cast<float>(texture->getContentH()) : 1;
}

void Graphics2D::drawImage(float x, float y) {
    drawImageSize(x, y, imageWidth_, imageHeight_);
}

void Graphics2D::drawImageScale(float x, float y, float sx, float sy) {
    drawImageSize(x, y, imageWidth_ * sx, imageHeight_ * sy);
}

void Graphics2D::drawImageSize(float x, float y, float w, float h) {
    // The source is the texture's content, not its full power-of-two area, so padding stays out of
    // the picture.
    drawImageRegionSize(0, 0, imageWidth_, imageHeight_, x, y, w, h);
}

void Graphics2D::drawImageRegion(float sx, float sy, float sw, float sh, float dx, float dy) {
    drawImageRegionSize(sx, sy, sw, sh, dx, dy, sw, sh);
}

void Graphics2D::drawImageRegionSize(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh) {
    if (!image_) {
        return;
    }
    float vertices[8];
    float texCoords[8];
    // The destination box gives the vertices and the source box, in pixels, the texture
    // coordinates; stretching comes from the two differing in size.
    vlSetVertices(vertices, dx, dy, dw, dh);
    vlSetTexcoords(texCoords, sx, sy, sw, sh, image_);
    image_->drawQuard(vertices, texCoords, renderColor_);
}

void Graphics2D::drawImageRegionShape(const EllipseTriangleFan& fan) {
    if (!image_) {
        return;
    }
    // A copy, because the conversion overwrites it while the fan's own values are still needed as
    // positions.
    std::vector<float> texCoords = fan.getVertices();
    const auto count = static_cast<unsigned>(texCoords.size());
    vlSetTexcoords(texCoords.data(), count, image_);
    // The vector holds x and y in turn, so 20 floats make 10 points.
    image_->drawFan(fan.getVertices().data(), texCoords.data(), count / 2);
}

void Graphics2D::drawImage(VLTexture2D* texture, float x, float y) {
    // The choice outlasts this call: later draws that name no texture use this one too, as after
    // each of the other forms that take a texture.
    beginImage(texture);
    drawImage(x, y);
}

void Graphics2D::drawImageScale(VLTexture2D* texture, float x, float y, float sx, float sy) {
    beginImage(texture);
    drawImageScale(x, y, sx, sy);
}

void Graphics2D::drawImageSize(VLTexture2D* texture, float x, float y, float w, float h) {
    beginImage(texture);
    drawImageSize(x, y, w, h);
}

void Graphics2D::drawImageRegion(VLTexture2D* texture, float sx, float sy, float sw, float sh, float dx, float dy) {
    beginImage(texture);
    drawImageRegion(sx, sy, sw, sh, dx, dy);
}

void Graphics2D::drawImageRegionSize(VLTexture2D* texture, float sx, float sy, float sw, float sh, float dx, float dy,
                                     float dw, float dh) {
    beginImage(texture);
    drawImageRegionSize(sx, sy, sw, sh, dx, dy, dw, dh);
}

void Graphics2D::drawImageRegionShape(VLTexture2D* texture, const EllipseTriangleFan& fan) {
    beginImage(texture);
    drawImageRegionShape(fan);
}

void Graphics2D::drawRegionLoop(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                                bool loop) {
    if (!loop) {
        drawImageRegionSize(sx, sy, sw, sh, dx, dy, dw, dh);
        return;
    }
    // Columns run on the outside and rows inside. Each piece is drawn at its own size, so an edge
    // piece is cropped, not squeezed. A region with no width or height draws nothing here.
    repeat(sw, dw, [&](float u, float width) {
        repeat(sh, dh, [&](float v, float height) { drawImageRegion(sx, sy, width, height, dx + u, dy + v); });
    });
}

void Graphics2D::drawRegionLoopH(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                                 bool loop) {
    if (!loop) {
        drawImageRegionSize(sx, sy, sw, sh, dx, dy, dw, dh);
        return;
    }
    // Source and destination are cut to the same width: a region 10 wide over a box of 25 ends
    // with a piece 5 wide taken from 5 pixels. Only the height is stretched, from `sh` to `dh`.
    repeat(sw, dw, [&](float u, float width) { drawImageRegionSize(sx, sy, width, sh, dx + u, dy, width, dh); });
}

void Graphics2D::drawRegionLoopV(float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                                 bool loop) {
    if (!loop) {
        drawImageRegionSize(sx, sy, sw, sh, dx, dy, dw, dh);
        return;
    }
    repeat(sh, dh, [&](float v, float height) { drawImageRegionSize(sx, sy, sw, height, dx, dy + v, dw, height); });
}

void Graphics2D::drawRegionAnchor(VLTexture2D* texture, float sx, float sy, float sw, float sh, float x, float y,
                                  float w, float h, int anchor) {
    // The anchor shares out the room left over: a region 20 wide in a box of 50 has 30 to place.
    // For a region larger than the box that number is negative.
    const Point2D offset = anchorOffset(anchor, w - sw, h - sh);
    drawImageRegion(texture, sx, sy, sw, sh, x + offset.x, y + offset.y);
}

unsigned BufferedGraphis2D::beginRender() {
    // The image is held by a plain pointer, so it must outlive this context.
    return target_->beginRender();
}

}  // namespace vl
