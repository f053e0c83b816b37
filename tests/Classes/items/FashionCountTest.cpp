/*
 * Pushes item changes from the fake server and checks that the player record's count of new
 * outfits follows them without leaving the range 0 to the int32_t maximum.
 */
#include <limits>

#include "Classes/app/MainController.h"
#include "Classes/items/records/Pack.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::Wire;

class FashionCountTest : public rig::WorldTest {
protected:
    /// Two outfits come into the fashion bag, or leave it.
    void change(tEPackCMDTppe command) {
        const Wire outfits = rig::itemList({{.pos = 1, .uId = 81}, {.pos = 2, .uId = 82}});
        server.push(0x6804, Wire().u8(static_cast<uint8_t>(command)).u8(0).add(outfits));
    }
    static UserData& record() { return *MainController::userData; }
};

TEST_F(FashionCountTest, TheCountOfNewOutfitsStaysBetweenNoneAndTheMostItHolds) {
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    // Each push carries two outfits, so kMost - 1 would overflow and 1 would drop to -1 unless
    // held at the bounds; 3 gives a plain 5.
    const std::tuple<int32_t, tEPackCMDTppe, int32_t> steps[] = {
        {kMost - 1, tEPackCMDTppe::Add, kMost},
        {3, tEPackCMDTppe::Add, 5},
        {1, tEPackCMDTppe::Delete, 0},
    };
    for (const auto& [before, command, after] : steps) {
        // Set afresh so that no step depends on the count the last one left.
        record().setFashionCount(before);
        change(command);
        EXPECT_EQ(record().getFashionCount(), after) << before;
    }
}

}  // namespace
}  // namespace velora
