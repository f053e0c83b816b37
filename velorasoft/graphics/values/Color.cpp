#include "velorasoft/graphics/values/Color.h"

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

}  // namespace vl
