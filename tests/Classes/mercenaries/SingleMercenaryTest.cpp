#include "Classes/app/MainController.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/mercenaries/SingleMercenary.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/world/GameWorld.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/UnitTest.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using rig::entity;

constexpr uint16_t kKnight = 3001;  // a model that the sample has

class SingleMercenaryTest : public rig::WorldTest {
protected:
    /// Every request of these types that the client has sent while time passed.
    size_t sentOf(std::initializer_list<uint16_t> types, float seconds) {
        size_t sent = 0;
        for (float waited = 0; waited < seconds; waited += 0.1f) {
            pass(0.1f);
            for (const rig::ClientFrame& frame : server.takeRequests()) {
                sent += std::ranges::count(types, frame.type);
            }
        }
        return sent;
    }
};

TEST_F(SingleMercenaryTest, AStoryMercenaryOfAModelFightsWithoutReportingAnything) {
    SingleMercenary* knight = SingleMercenary::initSingleMercenary();
    knight->setUId(entity(27, 5));
    knight->initData(kKnight, 27, 28, 2);
    world().addSp(knight, false, true, AddSpriteListener::kUnitContainer);
    EXPECT_EQ(knight->getPosition(), engine::Point(27 * 32 + 16, 28 * 32 + 16));
    EXPECT_EQ(std::tuple(knight->getLevel(), knight->getHP(), knight->getMaxHP(), knight->getMP()),
              std::tuple(100u, 10000, 10000, 500));
    EXPECT_FALSE(knight->isEnemy());
    EXPECT_TRUE(knight->getSingleFlag());

    // What makes the world's own mercenary report its walk and its attacks.
    const engine::Ref<SkillFast> slash = rig::makeSkill(9, 4, 20);
    knight->addAISkill(slash);
    knight->setSpriteAIById(4);
    hero().setMercenaryBattle(knight->getUnitId(), 1);
    spawn<Monster>({.id = entity(1, 1), .tile = {24, 28}});
    EXPECT_EQ(sentOf({0xA001, 0xA003}, 5), 0u);
    EXPECT_TRUE(knight->isFireAction() || knight->getPosition().x < 27 * 32);
    EXPECT_EQ(knight->getMoveReport().age, 0) << "each frame counts as reported";
}

// The server's speed is 16 bits without a sign: the fastest of them is the fastest that a unit walks, not below none.
TEST_F(SingleMercenaryTest, TheOwnMercenaryOfTheFastestSpeedWalksAtTheFastest) {
    server.push(0x6E01, rig::roster({{.id = 1}}));
    MainController::userData->setCurBattleMercenaryID(1);
    MercenaryInfo& own = *MercenaryList::getInstance()->getMercenaryDataByID(1)->getMercenaryInfo();
    own.getMercenaryAttribute()->setSpeed(UINT16_MAX);
    own.getMercenaryBaseInfo()->setShowIndex(kKnight);
    SingleMercenary* knight = SingleMercenary::initSingleMercenary();
    knight->setUId(entity(27, 5));
    knight->initData(SingleMercenary::kOwnMercenary, 27, 28, 2);
    world().addSp(knight, false, true, AddSpriteListener::kUnitContainer);
    EXPECT_EQ(knight->getMoveData()->getSpeed(), INT16_MAX);
}

// The record's level and points are 32 bits without a sign, a unit's level 16 and its points 31: each beyond what the
// unit holds is held at its most, never wrapped (a level of 2^16 as 0, hit points of 2^31 as below none).
TEST_F(SingleMercenaryTest, TheOwnMercenarysFiguresBeyondWhatAUnitHoldsAreHeldAtItsMost) {
    struct Case {
        uint32_t level;
        uint32_t points;
        uint16_t shownLevel;
        int32_t shownPoints;
    };
    for (const Case& c : {Case{40, 5000, 40, 5000}, Case{0x10000, 0x80000000, UINT16_MAX, INT32_MAX},
                          Case{UINT32_MAX, UINT32_MAX, UINT16_MAX, INT32_MAX}}) {
        SCOPED_TRACE(c.level);
        server.push(0x6E01, rig::roster({{.id = 1}}));
        MainController::userData->setCurBattleMercenaryID(1);
        MercenaryInfo& own = *MercenaryList::getInstance()->getMercenaryDataByID(1)->getMercenaryInfo();
        own.getMercenaryBaseInfo()->setLevel(c.level);
        MercenaryAttribute& values = *own.getMercenaryAttribute();
        values.setHP(c.points);
        values.setMaxHP(c.points);
        values.setMP(c.points);
        values.setMaxMP(c.points);
        own.getMercenaryBaseInfo()->setShowIndex(kKnight);
        SingleMercenary* knight = SingleMercenary::initSingleMercenary();
        knight->initData(SingleMercenary::kOwnMercenary, 27, 28, 2);
        EXPECT_EQ(knight->getLevel(), c.shownLevel);
        EXPECT_EQ(std::tuple(knight->getHP(), knight->getMaxHP(), knight->getMP(), knight->getMaxMP()),
                  std::tuple(c.shownPoints, c.shownPoints, c.shownPoints, c.shownPoints));
    }
}

TEST_F(SingleMercenaryTest, TheBattleStanceOnceTakenIsKept) {
    SingleMercenary* knight = SingleMercenary::initSingleMercenary();
    knight->setUId(entity(27, 6));
    knight->initData(kKnight, 27, 28, 2);
    world().addSp(knight, false, true, AddSpriteListener::kUnitContainer);
    knight->playActionByActId(MercenarySprite::kBattleWait);
    pass(5);
    EXPECT_TRUE(knight->forceWait());
    EXPECT_EQ(knight->getMercenaryrSprite()->getAction(), MercenarySprite::kBattleWait);
    knight->toWait();
    EXPECT_EQ(knight->getMercenaryrSprite()->getAction(), MercenarySprite::kBattleWait);
}

}  // namespace
}  // namespace velora
