#include "tests/support/engine/ClosingShade.h"

#include "tests/support/engine/EngineTest.h"

namespace rig {
namespace {

/// The shade is black over what lies beneath: its blue byte says how much of that comes through.
uint32_t blue(uint32_t colour) {
    return colour & 0xFF;
}

/// A shade this light has not yet gone.
constexpr uint32_t kStillThere = 0xF0;

}  // namespace

void expectTheClosingShade(EngineTest& test, engine::Point spot, uint32_t dimmed, bool overAShade,
                           const std::function<bool()>& closing, std::source_location where) {
    const testing::ScopedTrace caller(where.file_name(), static_cast<int>(where.line()), "the closing shade");
    test.pass(0.1f);
    ASSERT_TRUE(closing()) << "still shrinking";
    const uint32_t shrinking = test.pixel(spot);
    if (overAShade) {
        EXPECT_EQ(shrinking, dimmed);
    } else {
        EXPECT_GT(blue(shrinking), blue(dimmed)) << "it fades";
        EXPECT_LT(blue(shrinking), kStillThere) << "it is still there";
    }
    test.pass(0.1f);
    EXPECT_GE(blue(test.pixel(spot)), blue(shrinking)) << "it never darkens again";
}

}  // namespace rig
