/*
 * Checks what a fight leaves behind: coins that scatter, land and then fly to the hero together,
 * and a particle trail that runs between the hero and a unit. Both kinds of effect are children of
 * the map layer's container above the units, which is where coins() finds the dropped money. The
 * award tests step the award by hand through update(), while the trail moves with the world as
 * passUntil lets time go by.
 */
#include "Classes/battle/effects/AwardList.h"
#include "Classes/battle/effects/LineEffect.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/particles/ParticleEmitter.h"
#include "tests/support/game/WorldTest.h"

namespace velora {
namespace {

using engine::Point;

class AwardTest : public rig::WorldTest {
protected:
    static std::vector<AwardMoney*> coins() {
        std::vector<AwardMoney*> found;
        const CCellWorldLayer* layer = world().gameMap->getMap()->getCurrentLayer();
        for (engine::Node* node : layer->getChildByProp(CCellWorldLayer::kAboveUnitsContainer)->getChildren()) {
            // The container takes other effects too, such as the soul trail below. The pointers
            // own nothing.
            if (auto* coin = dynamic_cast<AwardMoney*>(node)) {
                found.push_back(coin);
            }
        }
        return found;
    }
};

TEST_F(AwardTest, CoinsFlyToTheHeroOnlyWhenAllHaveLanded) {
    const Point chest = hero().getPosition() - Point(0, 70);
    auto award = AwardList::createAwardList(hero().getPosition() + Point(300, 0), 50, 0);
    const std::vector<AwardMoney*> dropped = coins();
    ASSERT_EQ(dropped.size(), 5u);
    const auto allAre = [&](bool (AwardMoney::*state)() const) {
        return passUntil([&] {
            award->update(kFrameSeconds);
            return std::ranges::all_of(dropped, state);
        });
    };

    ASSERT_TRUE(allAre(&AwardMoney::getJumpFinish));
    for (const AwardMoney* coin : dropped) {
        // The drop point is 300 aside and 70 off the chest, about 308 away, so over 240 means that
        // no coin has set off yet.
        EXPECT_GT(coin->getPosition().distanceTo(chest), 240);
    }
    EXPECT_FALSE(award->getFinish());

    ASSERT_TRUE(allAre(&AwardMoney::getFinish));
    for (const AwardMoney* coin : dropped) {
        EXPECT_LT(coin->getPosition().distanceTo(chest), 46);
        EXPECT_FALSE(coin->isVisible());
    }
    EXPECT_TRUE(award->getFinish());
    // The award takes its coins with it, so dropped must not be read after this.
    award.reset();
    EXPECT_THAT(coins(), testing::IsEmpty());
}

TEST_F(AwardTest, ExperienceAloneShowsNothing) {
    EXPECT_EQ(AwardList::createAwardList({}, 0, 0), nullptr);
    const auto award = AwardList::createAwardList({}, 0, 50);
    award->update(kFrameSeconds);
    EXPECT_TRUE(award->getFinish());
}

TEST_F(AwardTest, ASoulTrailFliesAgainAndAgainUntilItsSourceLeaves) {
    Npc* source = spawn<Npc>({.id = rig::entity(0, 7), .tile = {25, 28}});
    const engine::Ref<LineEffect> trail = LineEffect::nodeByUnitId(source->getUnitId());
    world().gameMap->addSprite(trail, CCellWorldLayer::kAboveUnitsContainer);
    const auto& emitter = dynamic_cast<engine::ParticleEmitter&>(*trail->getChildren().front());
    const auto isNear = [&](const Unit* unit) {
        return [&emitter, unit] { return std::abs(emitter.getPositionX() - unit->getPositionX()) < 30; };
    };

    // Only x is compared. Near the source after the hero means that the flight has begun again.
    EXPECT_TRUE(passUntil(isNear(&hero()), 1));
    EXPECT_TRUE(passUntil(isNear(source), 1));

    world().removeSp(source);
    EXPECT_TRUE(passUntil([&] { return !emitter.isActive(); }, 1));
}

}  // namespace
}  // namespace velora
