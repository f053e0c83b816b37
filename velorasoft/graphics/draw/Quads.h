#pragma once

#include "velorasoft/graphics/values/Shapes.h"

// Quads are four corners in strip order: top-left, top-right, bottom-left, bottom-right. Source regions are in pixels
// of the texture's content.

namespace vl {

class Graphics2D;
class VLTexture2D;

void initQuard4V(_Quard_4V& quad, float x, float y, float w, float h, float sx, float sy, float sw, float sh,
                 const VLTexture2D* texture);

void vlSetVertices(float vertices[8], float x, float y, float w, float h);
void vlSetTexcoords(float texCoords[8], float sx, float sy, float sw, float sh, const VLTexture2D* texture);

/// Turns `count` alternating x and y pixel values into texture coordinates, in place.
void vlSetTexcoords(float* values, unsigned count, const VLTexture2D* texture);

/// Changes the model-view matrix so that a w x h image drawn at the origin appears turned by an `ImageTrans`, still
/// with its top-left at the origin. The caller pushes and pops the matrix.
void vlTransform(Graphics2D* g, float w, float h, int trans);

}  // namespace vl
