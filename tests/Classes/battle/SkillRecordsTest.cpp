/*
 * Feeds hand-built packets to the shortcut slots and the skill-book messages and checks the state
 * they leave. The slot and reset tests decode bytes directly, through slotFrom or rig::decode; the
 * SkillBookTest cases go through the fixture's server, which answers a request or pushes unasked,
 * and read the result from an Inbox or the player's UserData. The order and width of the fields in
 * each Wire chain must match what the reader takes.
 */
#include "Classes/battle/records/Fast.h"
#include "Classes/battle/records/SkillBookMessages.h"
#include "Classes/player/records/UserData.h"
#include "tests/support/game/NetTest.h"
#include "tests/support/game/RoleWire.h"

namespace velora {
namespace {

using rig::Wire;

template <typename Slot>
engine::Ref<Slot> slotFrom(uint8_t type, const Wire& body) {
    engine::Ref<Slot> slot;
    // The cast gives null when the type byte made another kind of slot. Assigning inside the
    // lambda takes a reference before the temporary one is dropped.
    rig::readWhole(
        body, [&](NetPackage* package) { slot = dynamic_cast<Slot*>(Fast::createFromPackage(type, package).get()); });
    return slot;
}

TEST(ShortcutSlots, ASkillWithARuneSwitchesBetweenItsTwoContents) {
    const Wire own = rig::WireSkill{.id = 1, .coolDown = 100, .coolDownLeft = 40, .runeSkillId = 2}.wire();
    const auto slot =
        slotFrom<SkillFast>(0, Wire(own).add(rig::WireSkill{.id = 2, .name = "Flame", .needMp = 9}.own()));
    const auto content = [&] {
        return std::tuple(slot->getId(), slot->getSkillShow()->getName(), slot->getNeedMP(), slot->getSkillType(),
                          slot->getCdNow(), slot->getTotalCD(), slot->isAvailable(), slot->getRunnesSkillId());
    };
    // The rune's id must survive the copy, or the slot could not find its way back and forth.
    slot->fastCopy(slot->getRunnesFast());
    EXPECT_EQ(content(), std::tuple(2u, "Flame", 9, 2, 0.f, 0.f, true, 2));
    slot->fastCopy(slot->getOwnFast());
    EXPECT_EQ(content(), std::tuple(1u, "Strike", 0, 1, 40.f, 100.f, true, 2));

    // A remaining time below the total leaves the total at 100; a longer one, 150, raises it.
    slot->updateCD(30);
    EXPECT_EQ(slot->getTotalCD(), 100);
    slot->updateCD(150);
    EXPECT_EQ(slot->getTotalCD(), 150);
}

TEST(ShortcutSlots, ItemTimesAreCutToTenthsAndADeadSlotIsKnownAsSuch) {
    // Both cool-downs arrive in tenths and lose their fraction: 125 gives 12 and 9 gives 0. The
    // channel time, 15, is kept as sent.
    auto item = slotFrom<ItemFast>(2, Wire().u8(2).u32(77).u64(9).u16(3).u32(125).u32(9).u32(15).u32(4));
    EXPECT_EQ(
        std::tuple(item->isAvailable(), item->getTotalCD(), item->getCdNow(), item->getChannelTime(), item->getNum()),
        std::tuple(true, 12.f, 0.f, 15.f, 4));
    // A plain pointer holds no reference, so after the reset it may only be looked up, not
    // dereferenced.
    const Fast* address = item;
    EXPECT_TRUE(FastProtect::checkFastExist(address));
    item.reset();
    EXPECT_FALSE(FastProtect::checkFastExist(address));
}

Wire rune(uint32_t id, uint8_t state, const char* name) {
    return Wire().u32(id).u8(state).u16(id).u16(1).str(name).str("");
}

TEST(SkillBook, TheWholeRecordDerivesItsLevelsAndItsActiveRune) {
    Wire body = Wire().u16(7).u16(2).u16(1).u32(50).str("Cleave").u16(4).u8(1).u16(3).str("Hits").zeros(12).u16(5);
    for (const auto& [level, roleLevel] : {std::pair{1, 1}, {2, 5}, {3, 10}, {4, 20}, {5, 30}}) {
        body.u16(level).u16(roleLevel).u32(level * 100).u16(level * 2);
    }
    // Two runes are in state 2; the later one, Fire, gives the skill its rune name and icon.
    body.u16(3).add(rune(1, 2, "Ice")).add(rune(2, 2, "Fire")).add(rune(3, 1, "Wind")).str("Runes");

    const auto reset = rig::decode<NetMsgResetSkillPoint>(body);
    EXPECT_EQ(std::tuple(reset->availablePoints, reset->usedPoints), std::tuple(7u, 2u));
    SkillCookieData& skill = reset->skills.at(0);
    // The skill is at level 3, so the next values come from the entry for level 4: 20, 4 * 100 and
    // 4 * 2.
    EXPECT_EQ(std::tuple(skill.nextRoleLevel, skill.nextValue, skill.nextPoints, skill.curMaxLv, skill.maxLv),
              std::tuple(20, 400u, 8, 3, 5));
    EXPECT_EQ(std::tuple(skill.runeName, skill.runeIcon, skill.runes.at(2)->skillId), std::tuple("Fire", 2, 50u));
    // For a hero of level 20, level 4 (needs 20) raises the reachable maximum, while level 5
    // (needs 30) does not.
    skill.addConfig(skill.configs.at(4), 20);
    skill.addConfig(skill.configs.at(5), 20);
    EXPECT_EQ(skill.curMaxLv, 4);
}

class SkillBookTest : public rig::NetTest {};

TEST_F(SkillBookTest, RefusalsBringTheTrueStateBeforeOrAfterTheirText) {
    rig::Inbox inbox;
    NewSendHandler::sendNetMsg(new NetMsgSkillLvup(50), &inbox);
    server.expect(0x3304, Wire().u32(50));
    server.reply(0x3305, Wire().u32(50).u16(3).str("Hits").u16(7).u16(2).str("Too low"), 1);
    const auto* levelUp = inbox.last<NetMsgSkillLvup>();
    EXPECT_EQ(std::tuple(levelUp->level, levelUp->availablePoints, levelUp->getWarningText()),
              std::tuple(3, 7, "Too low"));

    NewSendHandler::sendNetMsg(new NetMsgSkillRuneOP(50, 2, SkillRuneData::kActive), &inbox);
    server.expect(0x3308, Wire().u32(50).u32(2).u8(2));
    // Here the text precedes the corrections, unlike the level-up's refusal, where it comes last.
    server.reply(0x3309, Wire().str("Locked").u16(2).u32(1).u8(2).u32(2).u8(3), 1);
    const auto* change = inbox.last<NetMsgSkillRuneOP>();
    EXPECT_EQ(std::tuple(change->getWarningText(), change->corrections.at(1).state), std::tuple("Locked", 3));
}

TEST_F(SkillBookTest, PushesStoreSoulEnergyAndLearnLevels) {
    server.push(0x3322, Wire().u32(30).u32(90));
    // Id 1001 comes twice: the first value, 30, stays and the second entry fills no slot, so index
    // 1 reads 0.
    server.push(0x3422, Wire().u32(2).u32(1001).u32(30).u32(1001).u32(40).u16(6));
    const UserData& player = rig::player();
    EXPECT_EQ(std::tuple(player.getCurSoulEnergy(), player.getMaxSoulEnergy(), player.getUsedSkillPoint()),
              std::tuple(30u, 90u, 6u));
    EXPECT_EQ(std::tuple(player.getSkillLearnID(0), player.getSkillLearn(0), player.getSkillLearn(1)),
              std::tuple(1001u, 30u, 0u));
}

}  // namespace
}  // namespace velora
