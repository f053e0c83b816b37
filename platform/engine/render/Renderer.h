#pragma once

/// What the director tells the drawing code about contexts and frames. GL thread only.
namespace engine::renderer {

/// To be called with each new context, the first included, before anything is drawn: forgets the cached state and
/// rebuilds the engine's textures. Shader programs are linked again as they are used.
void contextCreated();

/// Finishes what other threads left for this one, and clears colour, depth and stencil.
void beginFrame();

}  // namespace engine::renderer
