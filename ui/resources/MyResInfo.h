#pragma once

#include "velorasoft/graphics/editor/CellResource.h"

namespace ui {

/// An editor resource in the game's cache, with the figures by which the cache decides what to unload.
class MyResInfo : public vl::CellResource {
public:
    /// Never unloaded by the memory rules.
    bool keep = false;
    /// The highest levels that the sprites drawing it have given in this frame.
    uint32_t mem_level_high = 0;
    uint32_t mem_level_low = 0;
    /// Draws since it was made, and since the last reset.
    uint32_t total_render_count = 0;
    uint32_t render_count = 0;
    uint32_t lastRenderTick = 0;
    /// Not unloaded either, and destroyed only with the particles.
    bool isEffect = false;
    /// Survives `destoryAll`.
    bool persistent = false;
    /// A `SimpleAnimat` is showing it.
    bool inUse = false;
};

}  // namespace ui
