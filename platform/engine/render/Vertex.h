#pragma once

#include <array>
#include <span>

#include "platform/engine/base/Color.h"
#include "platform/engine/base/Geometry.h"
#include "platform/engine/render/GlState.h"

namespace engine {

class Texture;

/// A corner of something textured and tinted.
struct Vertex {
    Point position;
    Point texCoord;
    Color4B color;
};

/// Bottom left, bottom right, top left, top right: a triangle strip.
using Quad = std::array<Vertex, 4>;

/// `area` is y-up; `texCoords` has its origin at the picture's top-left corner.
Quad makeQuad(const Rect& area, const Rect& texCoords, Color4B color);

/// The vertex colour for a tint and an opacity. Premultiplied textures fade only if the tint is dimmed too.
Color4B vertexColor(Color3B tint, uint8_t opacity, bool dimsTint);

/// Draws with the texture's own program and mask, in the current model-view space. An empty texture draws nothing.
void drawVertices(GLenum mode, std::span<const Vertex> vertices, Texture& texture, BlendFunc blend);
/// The same for separate quads, in one call for up to thousands of them.
void drawQuads(std::span<const Quad> quads, Texture& texture, BlendFunc blend);
/// With whatever program, texture and blend are current.
void drawQuads(std::span<const Quad> quads);

}  // namespace engine
