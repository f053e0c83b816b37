#pragma once

#include <cstdint>
#include <vector>

namespace engine {

/// The host's class that renders whole texts.
constexpr const char* kTextBitmapClass = "com/velora/engine/TextBitmap";

/// The host's answer to `createTextBitmapWithBG`, given before that call returns: premultiplied RGBA.
void onTextBitmapRendered(int width, int height, std::vector<uint8_t> pixels);

}  // namespace engine
