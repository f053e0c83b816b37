#pragma once

#include <vector>

#include "platform/engine/base/Geometry.h"

/// The loaded map's path finder, in pixels. Without a map there is no way anywhere.
namespace velora::paths {

/// The centres of the tiles that lead from one position to the other, without the first.
std::vector<engine::Point> find(engine::Point from, engine::Point to);
bool isLineFree(engine::Point from, engine::Point to);

}  // namespace velora::paths
