/*
 * Computes the corner positions and texture coordinates of textured rectangles, and the matrix
 * steps that draw them turned or mirrored. One corner layout serves both: positions use it
 * directly, while texture coordinates start as source pixels and are then scaled in place. The
 * texture's size is read, so it must not be null.
 */
#include "velorasoft/graphics/draw/Quads.h"

#include <algorithm>
#include <array>

#include "velorasoft/graphics/draw/Graphics2D.h"
#include "velorasoft/graphics/texture/VLTexture2D.h"
#include "velorasoft/graphics/values/ImageAnchor.h"

namespace vl {

void initQuard4V(_Quard_4V& quad, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                 const VLTexture2D* texture) {
    float positions[8];
    float texCoords[8];
    vlSetVertices(positions, x, y, w, h);
    vlSetTexcoords(texCoords, sx, sy, sw, sh, texture);
    for (int i = 0; i < 4; ++i) {
        quad.vertices[i] = {positions[2 * i], positions[2 * i + 1], texCoords[2 * i], texCoords[2 * i + 1]};
    }
}

void vlSetVertices(float vertices[8], float x, float y, float w, float h) {
    std::ranges::copy(std::array{x, y, x + w, y, x, y + h, x + w, y + h}, vertices);
}

void vlSetTexcoords(float texCoords[8], float sx, float sy, float sw, float sh, const VLTexture2D* texture) {
    vlSetVertices(texCoords, sx, sy, sw, sh);
    vlSetTexcoords(texCoords, 8, texture);
}

// Even entries scale by the width, odd ones by the height. With a content width of 100 and a maxS
// of 0.78125, pixel 50 becomes 50 / 100 * 0.78125 = 0.390625. A content side of 0 counts as 1,
// which avoids dividing by zero.
void vlSetTexcoords(float* values, unsigned count, const VLTexture2D* texture) {
    const unsigned content[] = {std::max(texture->getContentW(), 1u), std::max(texture->getContentH(), 1u)};
    const float limit[] = {texture->getMaxS(), texture->getMaxT()};
    for (unsigned i = 0; i < count; ++i) {
        values[i] = values[i] / static_cast<float>(content[i % 2]) * limit[i % 2];
    }
}

// The call made last acts on the image first, so the order matters. For R_90 the rotation takes
// corner (0, h) to (-h, 0), and the shift by h then brings it to the origin.
void vlTransform(Graphics2D* g, float w, float h, int trans) {
    switch (trans) {
        case R_90:
            g->translate(h, 0);
            g->rotate(90);
            break;
        case R_180:
            g->translate(w, h);
            g->rotate(180);
            break;
        case R_270:
            g->translate(0, w);
            g->rotate(270);
            break;
        case MIRROR:
            g->translate(w, 0);
            g->scale(-1, 1);
            break;
        case MR_90:
            g->rotate(90);
            g->scale(1, -1);
            break;
        case MR_180:
            g->translate(0, h);
            g->scale(1, -1);
            break;
        case MR_270:
            g->rotate(270);
            g->scale(1, -1);
            g->translate(-w, -h);
            break;
        default:
            break;
    }
}

}  // namespace vl
