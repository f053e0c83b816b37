#include "velorasoft/graphics/values/Color.h"

#include <cmath>

#include "velorasoft/graphics/values/Truncate.h"

namespace vl {

namespace {

constexpr float kByteMax = 255;

uint32_t pack(float top, float second, float third, float bottom) {
    auto byte = [](float component) { return static_cast<uint32_t>(truncateToInt(component * kByteMax)); };
    return byte(top) << 24 | byte(second) << 16 | byte(third) << 8 | byte(bottom);
}

}  // namespace

Color Color::fromARGB(uint32_t argb) {
    auto component = [argb](int shift) { return static_cast<float>(argb >> shift & 0xFF) / kByteMax; };
    return {component(16), component(8), component(0), component(24)};
}

uint32_t Color::toARGB() const {
    return pack(A, R, G, B);
}

uint32_t Color::toRGBA() const {
    return pack(R, G, B, A);
}

double readingContrast(uint32_t text, uint32_t ground) {
    // The constants of the model's published form: the screen's gamma, the weights of the primaries in lightness, the
    // soft clamp of near black, and the exponents and scale for dark text on light and for light text on dark.
    constexpr double kGamma = 2.4;
    constexpr double kRed = 0.2126729, kGreen = 0.7151522, kBlue = 0.0721750;
    constexpr double kBlackThreshold = 0.022, kBlackClamp = 1.414;
    constexpr double kScale = 1.14, kOffset = 0.027, kLeastDelta = 0.0005, kClip = 0.1;
    const auto lightness = [&](uint32_t rgb) {
        const auto channel = [&](int shift) {
            return std::pow(static_cast<double>(rgb >> shift & 0xFF) / 255, kGamma);
        };
        const double y = kRed * channel(16) + kGreen * channel(8) + kBlue * channel(0);
        return y > kBlackThreshold ? y : y + std::pow(kBlackThreshold - y, kBlackClamp);
    };
    const double ink = lightness(text);
    const double paper = lightness(ground);
    if (std::abs(paper - ink) < kLeastDelta) {
        return 0;
    }
    if (paper > ink) {
        const double contrast = (std::pow(paper, 0.56) - std::pow(ink, 0.57)) * kScale;
        return contrast < kClip ? 0 : (contrast - kOffset) * 100;
    }
    const double contrast = (std::pow(paper, 0.65) - std::pow(ink, 0.62)) * kScale;
    return contrast > -kClip ? 0 : -(contrast + kOffset) * 100;
}

}  // namespace vl
