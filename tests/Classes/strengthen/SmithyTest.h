/*
 * Readies a game for tests of the smithy and opens its menu on given equipment. The constructor
 * mounts a script that writes what it is asked to offer into the Lua global `offered`, which
 * wasOffered reads back, and queues the server's answers about gems and refining. openSmithy then
 * loads the bag and the worn pieces before it creates the menu, and drops the requests made on the
 * way, so that a test meets only those that follow.
 */
#pragma once

#include <string>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/items/records/Pack.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/bags/BagContentMessages.h"
#include "Classes/player/records/UserData.h"
#include "Classes/strengthen/StrengthenMainMenu.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/PieceWire.h"
#include "tests/support/game/WorldTest.h"

namespace rig {

/// A hero of level 10 with 5000 coins, in a game whose scripts only note what they are asked to open.
class SmithyTest : public WorldTest {
protected:
    using Tab = velora::StrengthenMainMenu::Tab;
    static constexpr uint32_t kStone = kRefineStone;
    static constexpr uint32_t kDust = kRefineDust;
    static constexpr uint32_t kGem = kRuby;
    static constexpr uint32_t kFinerGem = kFineRuby;

    SmithyTest() {
        mountFiles({{"luacode/ItemGotoUI.lua", R"(
            ItemGotoUI = {}
            function ItemGotoUI.showMainUIForm(form, item) offered = form .. ":" .. item end
            function ItemGotoUI.showMainUIFormByCoin() offered = "coins" end)"}});
        server.push(0x341C, Wire().u32(0));
        server.reply(0x2B4B, gemComposition());
        server.reply(0x2B41, refineCosts());
    }

    static Wire cost(uint32_t money, const std::vector<std::pair<uint32_t, uint32_t>>& materials) {
        return materialCost(money, materials);
    }

    static WireItem stack(uint16_t slot, uint32_t templateId, uint16_t count, uint8_t type = 4, uint8_t subType = 0) {
        // The unique id follows the slot, 903 for slot 3, so stacks in different slots do not
        // share one.
        return {.pos = slot,
                .tempId = templateId,
                .uId = 900u + slot,
                .num = count,
                .itemType = type,
                .subType = subType,
                .icon = 70};
    }

    /// How a request names the hero's piece.
    static Wire named(const WirePiece& piece) { return Wire().u64(hero().getRoleId()).u16(piece.part).u64(piece.id); }
    static velora::UserData& record() { return *velora::MainController::userData; }
    /// Long enough for the dispatcher to give up on the requests that it times.
    static void outwaitTimedRequests() {
        // Counting from 0 to 360 inclusive makes 361 steps of one second, so that a limit of 360
        // seconds is passed and not merely reached.
        for (int second = 0; second <= 360; ++second) {
            velora::NewSendHandler::checkNetMsgTimeout(1);
        }
    }

    /// The smithy's line says `words`, and goes as the player closes the smithy.
    void expectTheWarningGoesWithTheSmithy(const std::string& words) {
        EXPECT_EQ(warning(), words) << "while the smithy shows";
        tap("close");
        settle();
        EXPECT_EQ(warning(), "") << "once the smithy has closed";
    }

    static bool wasOffered(const std::string& what) {
        // Reading also clears `offered`, so a second call tells only of what was offered since the
        // first. With nothing offered, tostring(nil) gives "nil", which a test can ask for by that
        // word.
        return testing::Value(runLua("local was = offered; offered = nil; return tostring(was)"), what);
    }

    /// The details of what is worn are known.
    void openSmithy(Tab tab, const std::vector<WirePiece>& pieces, const std::vector<WireItem>& carried = {}) {
        std::vector<WireItem> worn;
        // The details carry a count and then, piece by piece, the part and its detail. The same
        // loop fills the worn list, so both answers tell of the same pieces.
        Wire details = Wire().u16(pieces.size());
        for (const WirePiece& piece : pieces) {
            worn.push_back(piece.item());
            details.u16(piece.part).add(piece.detail());
        }
        velora::NewSendHandler::sendNetMsg(new velora::EquipBagPackNetMsg);
        velora::NewSendHandler::sendNetMsg(new velora::RoleEquipNetMsg);
        server.reply(0x2501, fullBag(64, 44, carried));
        server.reply(0x2801, itemList(worn));
        server.reply(0x281A, details);
        server.takeRequests();
        open(velora::StrengthenMainMenu::create(tab));
    }
};

}  // namespace rig
