/*
 * Checks the pet card messages in both directions without a server: replies are decoded from
 * hand-built bodies, and requests are compared with the bytes they should write. PetCardWire
 * supplies the bytes of one card, so a test sets just the fields it cares about and the others,
 * such as the name Ember and model 4001, come from its defaults. The list messages wrap those
 * bytes in fields of their own: a count before the cards and, depending on the message, flags or
 * amounts after each.
 */
#include <gtest/gtest.h>

#include "Classes/pets/records/PetCardMessages.h"
#include "tests/Classes/pets/PetWire.h"
#include "tests/support/game/Messages.h"

namespace velora {
namespace {

using rig::bodyOf;
using rig::decode;
using rig::PetCardWire;
using rig::Wire;

TEST(PetCardMessagesTest, ACardReadsInItsWireOrderAndItsModifierIsOffsetBy100) {
    // The byte is the modifier plus 100, so 0 means -100 and 255 means 155. The result needs more
    // than a signed byte, which ends at 127.
    for (const auto& [byte, modifier] : {std::pair(100, 0), std::pair(0, -100), std::pair(255, 155)}) {
        PetCardWire sent{.id = 77, .locked = 1, .onAltar = 0, .modifier = static_cast<uint8_t>(byte), .count = 3};
        const auto list = decode<PetCardListMsg>(Wire().u16(20).u16(1).add(sent.listed(1, 1)));
        ASSERT_EQ(list->getCards().size(), 1u);
        const PetCardListItem& card = *list->getCard(0);
        EXPECT_EQ(list->getCapacity(), 20);
        EXPECT_EQ(card.cardId, 77u);
        EXPECT_EQ(card.name, "Ember");
        EXPECT_EQ(card.modelId, 4001);
        EXPECT_EQ(card.power, 1200u);
        EXPECT_EQ(card.locked, 1);
        EXPECT_EQ(card.count, 3);
        EXPECT_EQ(card.elementModifier, modifier);
        EXPECT_EQ(card.fighting, 1);
        EXPECT_EQ(card.isNew, 1);
    }
}

TEST(PetCardMessagesTest, ACopyOfAListedCardIsAPlainCard) {
    const auto list =
        decode<PetCardListMsg>(Wire().u16(20).u16(1).add(PetCardWire{.quality = 0, .stars = 3}.listed(1)));
    const auto copy = std::make_unique<PetCardInfo>(list->getCard(0));
    // The copy is built as the base record, so the list's own fields, fighting and isNew, are not
    // part of it.
    EXPECT_EQ(dynamic_cast<PetCardListItem*>(copy.get()), nullptr);
    EXPECT_EQ(copy->cardId, 1u);
    // With quality 0 the colour follows the stars, here 3.
    EXPECT_EQ(copy->getQualityColor(), 3);
    EXPECT_EQ(qualityColour(copy->getQualityColor()), 0xFFFF00FFu);
}

TEST(PetCardMessagesTest, TheSingleDrawOfKind2IsFreeOnceItsWaitIsOver) {
    for (const auto& [wait, price] : {std::pair(0u, 0u), std::pair(30u, 50u)}) {
        // Kind 1 comes first with prices 10 and 90 and its wait, then kind 2 with 50 and 450, its
        // mark, its wait and the free draws. Index 1 below is therefore kind 2: a wait of 0 turns
        // its single price 50 into 0, while the price of ten stays 450.
        const Wire body = Wire().u32(10).u32(90).u32(0).u32(50).u32(450).u8(1).u32(wait).u8(2).u8(5);
        const auto info = decode<PetCardTakeNetMsg>(body);
        EXPECT_EQ(info->priceOne[1], price);
        EXPECT_EQ(info->priceTen[1], 450u);
        EXPECT_EQ(info->kind2Mark, 1);
        EXPECT_EQ(info->freeCount, 2);
        EXPECT_EQ(info->freeTotal, 5);
    }
}

TEST(PetCardMessagesTest, TheMeltListKeepsOnlyTheLow16BitsOfItsCount) {
    // 0x10001 is 65537, whose low 16 bits are 1: one card is read, and the product must follow
    // right after it. Reading by the full count would take the product's bytes for a second card.
    const Wire body = Wire().u32(0x10001).add(PetCardWire{.id = 9}.wire().u32(40).u32(7)).u32(2801).u16(12).u8(3);
    const auto list = decode<PetMeltListMsg>(body);
    ASSERT_EQ(list->getCards().size(), 1u);
    EXPECT_EQ(list->getCard(0)->meltYield, 40u);
    EXPECT_EQ(list->getCard(0)->meltCost, 7u);
    EXPECT_EQ(list->productId, 2801u);
    EXPECT_EQ(list->productQuality, 3);
}

TEST(PetCardMessagesTest, ADetailReadsItsBonusesBeforeItsSkillsAndTheDetailListKeepsEachAlone) {
    // The skills come last: a count of 1, then id 61, two further fields and the level, 0. The
    // second detail below ends with a count of 0, and must not pick up the skill of the first.
    const Wire one = rig::petDetail(PetCardWire{.id = 5}, 30, 100, 500, 3, 1, 12, 0).u8(1).u32(61).u16(7).u8(1).u8(0);
    const auto details = decode<PetCardDetailListNetMsg>(Wire().u16(2).add(one).add(rig::petDetail({.id = 6}).u8(0)));
    ASSERT_EQ(details->getDetails().size(), 2u);
    const PetCardDetailInfo& first = details->getDetails()[0]->getDetail();
    EXPECT_EQ(first.card.cardId, 5u);
    EXPECT_EQ(first.experienceCap, 500u);
    EXPECT_EQ(first.evolveState, 3);
    EXPECT_EQ(first.bonus1, 12u);
    ASSERT_EQ(first.skills.size(), 1u);
    EXPECT_EQ(first.skills[0].skillId, 61u);
    EXPECT_FALSE(first.skills[0].isActive());
    EXPECT_EQ(first.skills[0].level, 0);
    EXPECT_TRUE(details->getDetails()[1]->getDetail().skills.empty());
}

TEST(PetCardMessagesTest, RequestsCountTheirIdsIn16Or32Bits) {
    EXPECT_EQ(PetCardEvolveNetMsg::kRequest, 0x002C);
    EXPECT_EQ(PetCardEvolveNetMsg::kResponse, 0x002D);
    EXPECT_EQ(bodyOf(PetCardEvolveNetMsg(4, {8, 9})), Wire().u64(4).u16(2).u64(8).u64(9));
    EXPECT_EQ(bodyOf(PetCardUpNetMsg(4, {8})), Wire().u64(4).u16(1).u64(8));
    // Melting counts its ids in 32 bits, where evolving and upgrading use 16; a wrong width would
    // shift each id after it.
    EXPECT_EQ(bodyOf(MeltPetMsg({8, 9})), Wire().u32(2).u64(8).u64(9));
    EXPECT_EQ(bodyOf(PetCardSkillNetMsg(4)), Wire());
    // The third argument, 2, is not sent.
    EXPECT_EQ(bodyOf(PetCardSkillDetailNetMsg(4, 61, 2)), Wire().u64(4).u32(61));
    EXPECT_EQ(bodyOf(PetCardCallNetMsg(4, true)), Wire().u64(4).u8(1));
    EXPECT_EQ(bodyOf(PetCardUpPreViewNetMsg(4, 900)), Wire().u64(4).u32(900));
}

TEST(PetCardMessagesTest, AnEvolvePreviewCountsItsCostsIn32BitsAndEndsWithItsText) {
    const Wire side = Wire().u8(3).u8(2).u16(4001).u16(300).u16(40).str("Ember").u32(900).u8(1);
    const Wire cost = Wire().u32(2801).u16(12).u32(5).u32(3).u8(2);
    const auto preview =
        decode<PetCardEvoPreviewNetMsg>(Wire().u64(4).add(side).add(side).u8(2).u32(1).add(cost).str("Ready"), 4);
    EXPECT_EQ(preview->before.level, 300);
    // The byte sent is 2, so the flag is not limited to 1.
    EXPECT_TRUE(preview->canEvolve);
    ASSERT_EQ(preview->costs.size(), 1u);
    EXPECT_EQ(preview->costs[0].owned, 3u);
    EXPECT_EQ(preview->evolveText, "Ready");
}

}  // namespace
}  // namespace velora
