#pragma once

#include <span>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"

/// Untextured shapes, drawn at once in the current model-view space and with the current blend function.
namespace engine::primitives {

/// The colour of lines and outlines.
void setColor(const Color4F& color);
Color4F getColor();
/// In pixels.
void setLineWidth(float width);

void drawLine(Point from, Point to);
/// The outline between two opposite corners.
void drawRect(Point corner, Point opposite);
void drawPolyline(std::span<const Point> points, bool closed);

void fillRect(Point corner, Point opposite, const Color4F& color);
void fillConvexPolygon(std::span<const Point> points, const Color4F& color);

}  // namespace engine::primitives
