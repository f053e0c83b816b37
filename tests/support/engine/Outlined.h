#pragma once

#include <cstddef>

#include "platform/engine/render/Image.h"

namespace rig {

/// Of a text's picture whose letters are drawn in a colour of full green and their outline in one of none: how many
/// pixels are wholly of the letters, and how many that lie within two of one of those are not wholly drawn, so that
/// what lies beneath would show close about the letters.
struct OpenByTheLetters {
    int letters = 0;
    int open = 0;
};

inline OpenByTheLetters openByTheLetters(const engine::Image& image) {
    const int width = image.getWidth();
    const int height = image.getHeight();
    const auto at = [&](int x, int y) { return image.getData().subspan(static_cast<size_t>(y * width + x) * 4, 4); };
    OpenByTheLetters found;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (at(x, y)[1] < 255) {
                continue;
            }
            ++found.letters;
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    found.open += nx >= 0 && ny >= 0 && nx < width && ny < height && at(nx, ny)[3] < 255;
                }
            }
        }
    }
    return found;
}

}  // namespace rig
