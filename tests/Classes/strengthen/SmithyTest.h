#pragma once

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
#include "tests/support/game/WorldTest.h"

namespace rig {

/// A piece of equipment with 100 health, worn in the slot of its part.
struct WirePiece {
    uint8_t part = 1;
    uint64_t id = 71;
    uint8_t level = 0;
    uint32_t health = 100;
    /// For each red hole, the gem in it or 0. Any gem gives 4 defence.
    std::vector<uint32_t> gems{};
    std::string magic{};
    /// The health that each refine level gave, sent when the piece is refined.
    std::vector<uint32_t> refineBonuses{};
    std::string name = "Sword";

    WireItem item() const { return {.pos = part, .uId = id, .name = name, .itemType = 1, .equipPos = part}; }

    Wire detail() const {
        Wire body = item().detailHead().u8(2).u8(part).u8(0).zeros(8).u8(1).u32(106).u32(health).u8(level);
        if (level > 0) {
            body.u8(refineBonuses.size());
            for (const uint32_t bonus : refineBonuses) {
                body.u32(106).u32(bonus);
            }
        }
        body.u8(gems.size()).u8(gems.size());
        for (const uint32_t gem : gems) {
            body.u32(1).u32(gem);
            if (gem != 0) {
                body.str("Ruby").u8(0).u16(70).u8(1).u8(1).u32(3).u32(4);
            }
        }
        return body.u8(0).u8(0).zeros(12).u8(0).u8(0).str(magic).u8(!magic.empty()).u8(0).u8(0).u8(0);
    }
};

/// A hero of level 10 with 5000 coins, in a game whose scripts only note what they are asked to open.
class SmithyTest : public WorldTest {
protected:
    using Tab = velora::StrengthenMainMenu::Tab;
    static constexpr uint32_t kStone = 500;
    static constexpr uint32_t kDust = 501;
    static constexpr uint32_t kGem = 600;
    static constexpr uint32_t kFinerGem = 601;

    SmithyTest() {
        mountFiles({{"luacode/ItemGotoUI.lua", R"(
            ItemGotoUI = {}
            function ItemGotoUI.showMainUIForm(form, item) offered = form .. ":" .. item end
            function ItemGotoUI.showMainUIFormByCoin() offered = "coins" end)"}});
        server.push(0x341C, Wire().u32(0));
        server.reply(
            0x2B4B, Wire().u32(1).u32(kGem).u32(kFinerGem).u32(70).str("Fine Ruby").u8(2).add(cost(2000, {{kGem, 3}})));
        Wire costs = Wire().u32(10);
        for (int level = 1; level <= 10; ++level) {
            costs.u16(level).u32(1).u32(0).add(cost(3000, {{kStone, 5}, {kDust, 1}}));
        }
        server.reply(0x2B41, costs);
    }

    static Wire cost(uint32_t money, const std::vector<std::pair<uint32_t, uint32_t>>& materials) {
        Wire body = Wire().u32(money).u16(materials.size());
        for (const auto& [templateId, count] : materials) {
            body.u32(templateId).u32(70).u32(count).u32(1);
        }
        return body;
    }

    static WireItem stack(uint16_t slot, uint32_t templateId, uint16_t count, uint8_t type = 4, uint8_t subType = 0) {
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
        for (int second = 0; second <= 360; ++second) {
            velora::NewSendHandler::checkNetMsgTimeout(1);
        }
    }

    static bool wasOffered(const std::string& what) {
        return testing::Value(runLua("local was = offered; offered = nil; return tostring(was)"), what);
    }

    /// The details of what is worn are known.
    void openSmithy(Tab tab, const std::vector<WirePiece>& pieces, const std::vector<WireItem>& carried = {}) {
        std::vector<WireItem> worn;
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
