#include <set>

#include "Classes/app/MainController.h"
#include "Classes/items/PacksackDataSource.h"
#include "Classes/items/records/Pack.h"
#include "Classes/items/records/PropItemData.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/mercenaries/equipment/MercenarySmeltMainUI.h"
#include "Classes/mercenaries/records/MercenarySmeltData.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Messages.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using rig::Wire;

constexpr uint32_t kTable = 5;
constexpr uint64_t kPiece = 90;
constexpr uint64_t kOwner = 7;
constexpr const char* kEffect = "Attack +{0%s}, speed +{1%s}";

Wire smeltLevel(uint32_t level, uint32_t maxExp, const std::string& values) {
    return Wire().u32(kTable).u32(level).u32(0).u32(maxExp).str(values).str(kEffect).u32(100 * level);
}

/// A piece at level 1 with 30 of 100, and two pieces in the mercenary bag to feed it.
class MercenarySmeltTest : public rig::GameTest {
protected:
    MercenarySmeltTest() {
        // The table as if the server had sent it: the cache takes only tables that it asked for.
        MercenarySmeltData::getInstance()->reqItemListNetMsg(kTable);
        MercenarySmeltItemDetailListNetMsg table(kTable);
        rig::readInto(
            table,
            Wire().u32(3).add(smeltLevel(1, 100, "2|4")).add(smeltLevel(2, 200, "3.5|4")).add(smeltLevel(3, 0, "5|6")));
        MercenarySmeltData::getInstance()->onReceived(&table);
        bag->addNewItem(material(0, 31, 80));
        bag->addNewItem(material(1, 32, 40));
        MainController::userData->setMercenaryPacksack(bag);
    }

    static engine::Ref<PropItemData> material(uint16_t slot, uint64_t id, uint32_t exp) {
        const auto item = engine::makeRef<PropItemData>();
        item->pos = slot;
        item->uId = id;
        item->num = 1;
        item->name = "Bracer";
        item->itemType = kItemMercenaryEquipment;
        item->icon = 1;
        item->smeltExp = exp;
        return item;
    }

    /// The first window asks for the piece's table, which then stays cached.
    MercenarySmeltMainUI* openSmelting(uint32_t level = 1, bool first = true, const std::string& name = "Gauntlet",
                                       const std::string& effect = kEffect) {
        const auto detail = engine::makeRef<PropItemDetailCommonData>();
        detail->name = name;
        detail->icon = 1;
        detail->mercenaryEquip = std::make_unique<MercenaryEquipDetail>();
        MercenaryEquipDetail& piece = *detail->mercenaryEquip;
        piece.setSearchId(kTable);
        piece.setCurLv(level);
        piece.setCurExp(30);
        piece.setMaxExp(100);
        piece.setItemEffectContent(effect);
        piece.setItemEffectValue("2|4");
        const auto target = engine::makeRef<ItemDetailTempNetMsg>();
        target->uId = kPiece;
        target->setDetailCommonData(detail);
        MercenarySmeltMainUI* window = open(MercenarySmeltMainUI::createUI(target, kOwner, kPacksackFromMercenaryWorn));
        frames();
        if (first) {
            server.expect(0x6EA9, Wire().u32(kTable));
        }
        return window;
    }

    static Wire smeltRequest(uint64_t material) { return Wire().u64(kOwner).u64(kPiece).u8(0).u32(1).u64(material); }

    engine::Ref<Pack> bag = engine::makeRef<Pack>(16, tEPackBagType::MercenaryBag);
};

class SmeltTableTest : public rig::GameTest {};

// A table is asked for once while its reply may come, and once its reply came, even a refusal; a request that gets no
// reply (the wait of a request without one is six minutes; a reconnect clears it) leaves it to be asked for again.
TEST_F(SmeltTableTest, ATableWhoseRequestGoesUnansweredIsAskedForAgainByTheNextItem) {
    MercenarySmeltData& tables = *MercenarySmeltData::getInstance();
    tables.reqItemListNetMsg(6);
    server.expect(0x6EA9, Wire().u32(6));
    tables.reqItemListNetMsg(6);
    server.expectNothing();

    NewSendHandler::cleanAllNetMsg();
    tables.reqItemListNetMsg(6);
    server.expect(0x6EA9, Wire().u32(6));
    server.reply(0x6EAA, Wire().u32(1).u32(6).u32(1).u32(0).u32(100).str("2").str("Attack +{0%s}").u32(100));
    frames();
    ASSERT_NE(tables.getLastSmeltItem(6), nullptr);
    EXPECT_EQ(tables.getLastSmeltItem(6)->getMaxExp(), 100u);
    tables.reqItemListNetMsg(6);
    server.expectNothing();

    tables.reqItemListNetMsg(7);
    server.expect(0x6EA9, Wire().u32(7));
    for (int step = 0; step < 40; ++step) {  // the ageing that the game scene's data pump drives
        NewSendHandler::checkNetMsgTimeout(10);
    }
    tables.reqItemListNetMsg(7);
    server.expect(0x6EA9, Wire().u32(7));
    server.reply(0x6EAA, Wire().u32(0));
    frames();

    tables.reqItemListNetMsg(8);
    server.expect(0x6EA9, Wire().u32(8));
    server.refuse(0x6EAA, "No such table");
    frames();
    tables.reqItemListNetMsg(8);
    server.expectNothing();
}

// The piece's name and the format of its effects are the server's: the alphabet at 3,000 took 45 MB.
TEST_F(MercenarySmeltTest, ThePiecesNameAndEffectsShowNoLargerThanAChatLineBesideTheWindowsOwnStyle) {
    const std::string outsize = "<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>";
    const MercenarySmeltMainUI* window = openSmelting(1, true, outsize, outsize + " +{0%s}, +{1%s}");
    const std::set<float> sizes = rig::letterSizes(*window);
    EXPECT_EQ(*sizes.rbegin(), 32);
    EXPECT_TRUE(sizes.contains(22)) << "the level, in the window's own markup";
    EXPECT_THAT(text("MercenarySmeltMainUI"), testing::HasSubstr("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
}

// The pane's wrapper opens two elements round the server's effect text and closes both: a third left open at its end
// was laid out only because the reader forgives it.
TEST(MercenarySmeltEffect, TheEffectIsLaidOutInTheWindowsLettersWithEveryElementClosed) {
    EXPECT_EQ(MercenarySmeltMainUI::effectMarkup("Attack +2, speed +4"), "<f><f size = 22>Attack +2, speed +4</f></f>");
}

TEST_F(MercenarySmeltTest, AMarkLeftByAnEarlierWindowIsNotSmeltedUncounted) {
    bag->getItem(1)->smeltSelected = true;
    openSmelting();
    tap("MercenarySmeltMainUI/an1");
    EXPECT_EQ(warning(), "Choose something to smelt.");
    server.expectNothing();
}

TEST_F(MercenarySmeltTest, TheSelectionPreviewsTheLevelAndARefusedSmeltWaitsForTheWindowToOpenAgain) {
    MercenarySmeltMainUI* window = openSmelting();
    tap("MercenarySmeltMainUI/wk/ItemShow[0]");
    EXPECT_EQ(window->getText("xbb1"), "1 chosen");
    EXPECT_THAT(text("MercenarySmeltMainUI/wsxz2"), testing::HasSubstr("(+1)"));
    EXPECT_THAT(text("MercenarySmeltMainUI/wsxz6"), testing::HasSubstr("3.5 (+1.5)"));

    tap("MercenarySmeltMainUI/an1");
    server.expect(0x6EA7, smeltRequest(31));
    server.refuse(0x6EA8, "The furnace is cold.");
    tap("MercenarySmeltMainUI/wk/ItemShow[1]");
    tap("MercenarySmeltMainUI/an1");
    server.expectNothing();

    tap("MercenarySmeltMainUI/close");
    settle();
    openSmelting(1, false);
    tap("MercenarySmeltMainUI/wk/ItemShow[1]");
    tap("MercenarySmeltMainUI/an1");
    server.expect(0x6EA7, smeltRequest(32));
}

// Pieces of the server's experience whose sum runs past 32 bits fill every bar, and taking one away undoes it exactly.
TEST_F(MercenarySmeltTest, ChosenExperienceBeyondWhat32BitsHoldPreviewsTheTopLevel) {
    bag->getItem(0)->smeltExp = UINT32_MAX;
    bag->getItem(1)->smeltExp = UINT32_MAX;
    openSmelting();
    tap("MercenarySmeltMainUI/wk/ItemShow[0]");
    tap("MercenarySmeltMainUI/wk/ItemShow[1]");
    EXPECT_THAT(text("MercenarySmeltMainUI/wsxz2"), testing::HasSubstr("(+2)"));
    EXPECT_THAT(text("MercenarySmeltMainUI"), testing::HasSubstr("8589934590"));
    tap("MercenarySmeltMainUI/wk/ItemShow[1]");
    EXPECT_THAT(text("MercenarySmeltMainUI"), testing::HasSubstr("4294967295"));
}

// The piece's level is 32 bits without a sign: one beyond what its cell shows is the most, not a wrapped or negative
// one.
TEST_F(MercenarySmeltTest, APieceOfALevelBeyondWhatItsCellShowsShowsTheMost) {
    for (const uint32_t level : {0x8000u, UINT32_MAX}) {
        SCOPED_TRACE(level);
        MercenarySmeltMainUI* window = openSmelting(level, level == 0x8000u);
        EXPECT_EQ(text("MercenarySmeltMainUI/xha1/ItemShow"), "32767 +");  // the digits and the sign
        window->setClosed();
        settle();
    }
}

// A piece above the last level of its table previews that level: the change is a loss, not a wrapped gain.
TEST_F(MercenarySmeltTest, APieceAboveItsTablesLastLevelPreviewsTheChangeAsALoss) {
    openSmelting(5);
    tap("MercenarySmeltMainUI/wk/ItemShow[0]");
    EXPECT_THAT(text("MercenarySmeltMainUI/wsxz2"), testing::HasSubstr("(+-2)"));
}

TEST_F(MercenarySmeltTest, APieceAtItsTopLevelAsksBeforeSmeltingEvenWithNothingChosen) {
    MercenarySmeltMainUI* window = openSmelting(3);
    EXPECT_EQ(window->getText("xha3"), "Fully grown");
    tap("MercenarySmeltMainUI/an1");
    EXPECT_THAT(text("PopUpUI"), testing::HasSubstr("fully grown"));
    tap("PopUpUI/but1");
    server.expect(0x6EA7, Wire().u64(kOwner).u64(kPiece).u8(0).u32(0));
}

TEST_F(MercenarySmeltTest, ChoosingAllTakesEveryUnlockedPieceOnThePageOnce) {
    const engine::Ref<PropItemData> locked = material(2, 33, 10);
    locked->isLock = 1;
    bag->addNewItem(locked);
    MercenarySmeltMainUI* window = openSmelting();
    tap("MercenarySmeltMainUI/ksxz");
    EXPECT_EQ(window->getText("xbb1"), "2 chosen");

    tap("MercenarySmeltMainUI/an1");
    server.expect(0x6EA7, Wire().u64(kOwner).u64(kPiece).u8(0).u32(2).u64(31).u64(32));
}

TEST_F(MercenarySmeltTest, AReplyForALevelWithoutARecordKeepsTheEffects) {
    MercenarySmeltMainUI* window = openSmelting();
    tap("MercenarySmeltMainUI/wk/ItemShow[0]");
    tap("MercenarySmeltMainUI/an1");
    server.expect(0x6EA7, smeltRequest(31));
    server.reply(0x6EA8, Wire().u64(kOwner).u64(kPiece).u8(0).u32(4).u32(10).u32(300).u8(1));
    frames(30);
    EXPECT_EQ(window->getText("xha3"), "10/300");
    EXPECT_THAT(text("MercenarySmeltMainUI/wsxz6"), testing::HasSubstr("Attack +2, speed +4"));
}

}  // namespace
}  // namespace velora
