#include <gmock/gmock.h>

#include <functional>
#include <random>

#include "Classes/battle/effects/AwardList.h"
#include "Classes/battle/effects/ComboNumber.h"
#include "Classes/battle/effects/FlySkill.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/battle/effects/ParticleMercenaryTrained.h"
#include "Classes/battle/effects/SpecialSkillEffects.h"
#include "Classes/battle/effects/State.h"
#include "Classes/battle/effects/TraceEffect.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/mercenaries/MercenaryPathEffect.h"
#include "Classes/units/avatars/SpriteExt1.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/text/CharMapLabel.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/UnitTest.h"
#include "tests/support/game/WorldTest.h"
#include "velorasoft/core/files/DataLoader.h"

namespace velora {
namespace {

using engine::Point;
using EffectsTest = rig::UnitTest;

constexpr uint16_t kSlash = 101;
constexpr uint16_t kFireball = 202;
constexpr uint16_t kShield = 301;

TEST_F(EffectsTest, AnEffectLeavesNothingOnItsOwnerAndABuffLoops) {
    Monster* goblin = addGoblin();
    State* buff = State::initState();
    buff->permanent = true;
    buff->setShow(0, kShield);
    goblin->addBuff(buff);
    const int children = goblin->getChildrenCount();

    goblin->addEffect(kSlash, 5, 0, 0);
    goblin->addEffect(0, 0, 101, 0);
    pass(3);
    EXPECT_EQ(goblin->getChildrenCount(), children);
    EXPECT_EQ(buff->getChildrenCount(), 1);
}

TEST_F(EffectsTest, AStoryEffectFreezesOnItsFrameUntilItIsRemoved) {
    const engine::Ref<SingleSpecialEffect> effect = show(SingleSpecialEffect::initSkillElement(0));
    effect->setShow(0, kSlash);
    effect->setNeedStopFrame(3);
    pass(2);
    EXPECT_EQ(effect->getCellSprite()->getCurentFrame(), 3);

    effect->setIsNeedRemoveNow(true);
    pass(0.3f);
    EXPECT_EQ(effect->getParent(), nullptr);
}

TEST_F(EffectsTest, ATrapCastsPastPacketsThatAreNotForIt) {
    auto* trap = add(TripSkillEffect::initSkillElement(0, nullptr, stage), EntityId::kTrap);
    trap->setShow(0, kShield);
    trap->setIsBuff(true);
    const Monster* victim = addGoblin();
    SkillDisplay spikes;
    spikes.setFireEffectRes(kSlash);
    trap->getActList() = {{.kind = ActPack::kMove},
                          {.kind = ActPack::kAttack, .skillId = 7, .skillDisplay = spikes, .aim = victim->getUnitId()}};
    pass(0.3f);

    EXPECT_EQ(trap->getAim(), victim);
    EXPECT_TRUE(sees("TripSkillEffect/SkillElement"));
}

TEST_F(EffectsTest, AProjectileFliesBetweenPointsThatDependOnItsWay) {
    struct Case {
        Point attacker, victim, from, target;
    };
    const Case cases[] = {{{100, 100}, {300, 100}, {100, 100}, {300, 100}},
                          {{300, 100}, {200, 200}, {250, 30}, {160, 140}},
                          {{300, 200}, {200, 200}, {250, 115}, {160, 130}}};
    for (const auto& [attacker, victim, from, target] : cases) {
        const FlySkill* bolt = FlySkill::initFlySkill(addGoblin(attacker), addGoblin(victim), 7, kFireball, 0);
        EXPECT_EQ(bolt->getPosition(), from);
        EXPECT_FALSE(bolt->checkMove(from + (target - from) * 0.9f));
        EXPECT_TRUE(bolt->checkMove(from + (target - from) * 1.1f));
    }
}

TEST_F(EffectsTest, AProjectileWhoseAimLeavesDisappears) {
    Monster* victim = addGoblin({500, 100});
    const engine::Ref<FlySkill> bolt = show(FlySkill::initFlySkill(addGoblin(), victim, 7, 0, 0));
    bolt->setShowRect(0, 0, 1000, 1000);
    pass(0.3f);
    EXPECT_NE(bolt->getParent(), nullptr);

    victim->removeFromParent();
    pass(0.3f);
    EXPECT_EQ(bolt->getParent(), nullptr);
}

TEST_F(EffectsTest, EveryKindOfNumberEndsInThePoolAndIsUsedAgain) {
    struct Case {
        uint8_t kind;
        int32_t value1, value2;
        bool hurtsSelf;
        int zOrder;  // of every piece; recoveries and the bonus are written above the rest
    };
    const Case cases[] = {{1, 120, 0, false, 0}, {1, 345, 1, false, 0}, {1, 67, 0, true, 0},
                          {2, 4, 0, false, 0},   {2, 7, 0, false, 0},   {3, 89, 0, false, 1},
                          {4, 25, 0, false, 1},  {18, 0, 0, false, 0},  {99, 5, 0, false, 1}};
    NumEffectShowManager* pool = NumEffectShowManager::getInstance();
    std::vector<NumEffectShow*> shown;
    DamagedData record;
    for (const Case& each : cases) {
        record.kind = each.kind;
        record.value1 = each.value1;
        record.value2 = each.value2;
        record.hurtsSelf = each.hurtsSelf;
        shown.push_back(show(pool->getNode(record, {})));
        shown.back()->setPosition(static_cast<float>(shown.size()) * 95, 300);
        EXPECT_GT(shown.back()->getChildrenCount(), 0);
        for (const engine::Node* piece : shown.back()->getChildren()) {
            EXPECT_EQ(piece->getZOrder(), each.zOrder) << int{each.kind};
        }
    }
    pass(0.3f);
    saveScreenshot("effects-numbers");
    pass(2.2f);
    EXPECT_FALSE(sees("NumEffectShow"));

    NumEffectShow* again = show(pool->getNode(record, {}));
    EXPECT_THAT(shown, testing::Contains(again));
    EXPECT_EQ(again->getChildrenCount(), 1);
    record.kind = DamagedData::kOtherMp;
    EXPECT_EQ(pool->getNode(record, {}), nullptr);
    pool->clearList();
}

// The place that a crowd's hit figures take is the rule's own, walked plainly: the first place, from the one that the
// stack index picks, that none of the struck unit's figures holds, nor the one below it on that side, and where the
// figure meets no figure showing at any look ahead of both, a frame of the look ahead apart. A crowd of units bunched
// within a few pixels and a few apart, struck at random over many frames, takes every place as that walk does.
TEST_F(EffectsTest, AHitFigureTakesThePlaceThatAPlainWalkOfTheRuleFinds) {
    struct Shown {
        DamagedData record;
        Point at;
        int place;
        NumEffectShow* figure;
    };
    constexpr float kLook = 1.0f / 60;
    constexpr size_t kLooks = NumEffectShowManager::kLooksAhead;
    const auto inTheMap = [](const DamagedData& record, int place, Point at, size_t look) {
        const engine::Rect box = NumEffectShow::hitFigureAt(record, place, static_cast<float>(look) * kLook);
        return box.size.width <= 0
                   ? box
                   : engine::Rect{at.x + box.getMinX(), at.y - box.getMaxY(), box.size.width, box.size.height};
    };
    const auto meets = [&](const DamagedData& record, int place, Point at, const Shown& other) {
        const auto first = static_cast<size_t>(other.figure->shownFor() / kLook);
        for (size_t look = 0; first + look < kLooks; ++look) {
            const engine::Rect mine = inTheMap(record, place, at, look);
            if (mine.size.width <= 0) {
                return false;
            }
            for (const size_t theirs : {first + look, first + look + 1}) {
                const engine::Rect box =
                    theirs < kLooks ? inTheMap(other.record, other.place, other.at, theirs) : engine::Rect{};
                if (box.size.width > 0 && mine.intersectsRect(box)) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto plainPlace = [&](const DamagedData& record, Point at, const std::vector<Shown>& shown) {
        const auto isFree = [&](int place) {
            return std::ranges::none_of(shown, [&](const Shown& other) {
                return (other.record.targetId == record.targetId &&
                        (other.place == place || other.place == place + 2)) ||
                       meets(record, place, at, other);
            });
        };
        const int wanted = NumEffectShow::placeOf(record);
        for (int step = 0; step < 8; ++step) {
            if (isFree((wanted + step) % 8)) {
                return (wanted + step) % 8;
            }
        }
        int place = 8;
        while (!isFree(place)) {
            ++place;
        }
        return place;
    };
    // The place where a figure just made landed: its pieces stand on its landing point, the head's side of it.
    const auto placeOfFigure = [](const DamagedData& record, const NumEffectShow& figure) {
        const Point landing = figure.getChildren().front()->getPosition();
        for (int place = 0;; ++place) {
            const engine::Rect box = NumEffectShow::hitFigureAt(record, place, 0);
            const float x = place % 2 == 1 ? box.getMinX() : box.getMaxX();
            if (std::abs(box.getMidY() - landing.y) < 0.01f && std::abs(x - landing.x) < 0.01f) {
                return place;
            }
        }
    };

    std::mt19937 random(11);
    std::vector<Point> units;
    for (int unit = 0; unit < 12; ++unit) {
        const float spread = unit < 8 ? 4 : 60;
        units.emplace_back(300 + std::uniform_real_distribution<float>(-spread, spread)(random),
                           400 + std::uniform_real_distribution<float>(-spread, spread)(random));
    }
    NumEffectShowManager* pool = NumEffectShowManager::getInstance();
    std::vector<Shown> shown;
    int placings = 0;
    int deepest = 0;
    for (int frame = 0; frame < 240; ++frame) {
        std::erase_if(shown, [](const Shown& each) { return !each.figure->getParent(); });
        for (int hit = std::uniform_int_distribution(0, 2)(random); hit > 0; --hit) {
            const int unit = std::uniform_int_distribution(0, 11)(random);
            DamagedData record;
            record.kind = DamagedData::kHit;
            record.value1 = std::uniform_int_distribution(1, 99999)(random);
            record.value2 = std::uniform_int_distribution(0, 3)(random) == 0 ? 1 : 0;
            record.hurtsSelf = unit == 0;
            record.stackIndex = std::uniform_int_distribution(0, 9)(random);
            record.targetId = 1000 + static_cast<uint64_t>(unit);
            const int expected = plainPlace(record, units[unit], shown);
            NumEffectShow* figure = show(pool->getNode(record, units[unit]));
            const int place = placeOfFigure(record, *figure);
            ASSERT_EQ(place, expected) << "placing " << placings << " at frame " << frame;
            shown.push_back({record, units[unit], place, figure});
            ++placings;
            deepest = std::max(deepest, place);
        }
        step(kFrameSeconds, false);
    }
    EXPECT_GT(deepest, 20) << "the crowd goes on in rows far down";
    pass(5);
    pool->clearList();
}

TEST_F(EffectsTest, AComboEndsAfterAPauseThatShortens) {
    ComboNumber* combo = show(ComboNumber::createComboNumber());
    combo->setPosition(400, 300);
    combo->hit();
    pass(4.9f);
    combo->hit();
    EXPECT_EQ(MainController::userData->getMaxCombo(), 1) << "until the top of the pop";
    pass(0.2f);
    EXPECT_EQ(MainController::userData->getMaxCombo(), 2);

    while (combo->getCount() < 20) {
        combo->hit();
    }
    pass(4.1f);
    EXPECT_EQ(combo->getCount(), 0);
    EXPECT_EQ(MainController::userData->getMaxCombo(), 20);
}

TEST(AwardList, CountsCoinsOfTheSizeThatSuitsTheSum) {
    const std::tuple<int, int, int> cases[] = {{-5, 0, 0},  {0, 0, 0},     {5, 1, 0},    {100, 10, 0},
                                               {101, 2, 1}, {1000, 10, 1}, {1001, 2, 2}, {INT32_MAX, 100, 2}};
    for (const auto& [gold, coins, kind] : cases) {
        EXPECT_EQ(AwardList::getNum(gold), coins) << gold;
        EXPECT_EQ(AwardList::getEffectType(gold), kind) << gold;
    }
}

TEST_F(EffectsTest, AnOrbSwingsAwayBeforeItReachesTheHero) {
    const User* hero = addHero();
    AwardExp* orb = show(AwardExp::initAwardExp({400, 100}));
    orb->scheduleUpdate();
    pass(0.1f);
    EXPECT_GT(orb->getPositionX(), 400);
    pass(2);
    EXPECT_TRUE(orb->getFinish());
    EXPECT_NEAR(orb->getPositionX(), hero->getPositionX(), 32);
}

TEST_F(EffectsTest, ParticlesRemoveThemselvesUnlessEndless) {
    show(MercenaryPathEffect::create("bingxuenvwang_1", 0.8f));
    show(MercenaryPathEffect::create("bingxuenvwang_1", MercenaryPathEffect::kEndless));
    show(ParticleMercenaryTrained::create({100, 100}, {300, 300}));
    pass(2.5f);
    EXPECT_EQ(count("MercenaryPathEffect"), 2u);
    EXPECT_FALSE(sees("ParticleMercenaryTrained"));
    pass(0.2f);
    EXPECT_EQ(count("MercenaryPathEffect"), 1u);
}

class FieldEffectsTest : public rig::WorldTest {
protected:
    /// A frame in which the figures rise and fade, not drawn: where they lie is read from the nodes, and the drawing,
    /// most of a frame's cost in the software renderer, would make the many frames of a crowd of hits slow to check.
    void frameUndrawn() { step(kFrameSeconds, false); }
};

TEST_F(FieldEffectsTest, AProjectileHomesFromEitherSideAndShowsItsHit) {
    for (const uint16_t column : {9, 23}) {
        Monster* goblin = spawn<Monster>({.id = rig::entity(1, column), .tile = {column, 27}});
        world().createFlySkill(&hero(), goblin, 7, kFireball, 0, kSlash, 0, 0);
        ASSERT_TRUE(sees("FlySkill"));
        EXPECT_TRUE(passUntil([] { return !sees("FlySkill"); }, 1));
        EXPECT_TRUE(sees("Monster/SkillElement"));
    }
}

// Where the figures of hits are drawn on screen now, and on which unit.
std::vector<std::pair<engine::Rect, const NumEffectShow*>> figuresOfHits() {
    std::vector<std::pair<engine::Rect, const NumEffectShow*>> found;
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        if (!node.isVisible()) {
            return;
        }
        if (const auto* number = dynamic_cast<const NumEffectShow*>(&node)) {
            for (const engine::Node* piece : number->getChildren()) {
                const auto* figure = dynamic_cast<const engine::CharMapLabel*>(piece);
                // A critical figure's pop, for a moment larger than it rests, is meant to burst over what is near.
                if (figure && figure->getOpacity() > 0 && figure->getScaleX() <= 1.2f) {
                    found.emplace_back(screenBoxOf(*piece), number);
                }
            }
            return;
        }
        for (const engine::Node* child : node.getChildren()) {
            visit(*child);
        }
    };
    visit(*engine::Director::instance().getRunningScene());
    return found;
}

// Whether no two figures of hits lie on each other now; a failure names the frame.
bool noneLieOnEachOther(int frame) {
    const auto figures = figuresOfHits();
    for (size_t first = 0; first < figures.size(); ++first) {
        for (size_t second = first + 1; second < figures.size(); ++second) {
            const engine::Rect common = figures[first].first.intersection(figures[second].first);
            if (common.size.width > 0 && common.size.height > 0) {
                ADD_FAILURE() << "at frame " << frame << " of " << figures.size() << " figures";
                return false;
            }
        }
    }
    return true;
}

DamagedData hitOn(const UnitSprite& struck, int32_t value, int32_t critical, bool hurtsSelf) {
    DamagedData record;
    record.kind = DamagedData::kHit;
    record.value1 = value;
    record.value2 = critical;
    record.hurtsSelf = hurtsSelf;
    record.targetId = struck.getUnitId();
    return record;
}

// Several hits on one unit, as an attack that strikes twice or a crowd that strikes together, each write a figure
// that can be read: none lies on another while they rise and fade, whether dealt, critical or taken, all at once or one
// after another, and more of them than there are places beside the head while the first still show.
TEST_F(FieldEffectsTest, FiguresOfHitsThatComeTogetherNeverLieOnEachOther) {
    struct Hit {
        int32_t value2;
        bool hurtsSelf;
    };
    constexpr Hit kDealt{0, false};
    constexpr Hit kCritical{1, false};
    constexpr Hit kTaken{0, true};
    constexpr Hit kTakenCritical{1, true};
    struct Burst {
        std::vector<Hit> hits;
        /// Between one hit and the next; 0 is all at once.
        float apart = 0;
    };
    const std::vector<Burst> bursts = {
        {{kDealt, kDealt}},
        {std::vector(6, kDealt)},
        {{kDealt, kCritical, kDealt, kCritical}},
        {{kTaken, kTakenCritical, kTaken, kTaken}},
        {std::vector(12, kDealt)},
        {std::vector(12, kDealt), 0.1f},
        {{kDealt, kCritical, kDealt, kDealt, kCritical, kDealt, kCritical, kDealt, kDealt, kCritical}, 0.25f},
        {std::vector(10, kTaken), 0.1f},
        {std::vector(10, kTaken), 0.3f},
    };
    for (size_t index = 0; index < bursts.size(); ++index) {
        SCOPED_TRACE(index);
        UnitSprite* struck = &hero();
        if (!bursts[index].hits.front().hurtsSelf) {
            struck = spawn<Monster>({.id = rig::entity(1, static_cast<uint32_t>(40 + index)), .tile = {17, 28}});
        }
        int frame = 0;
        bool clear = true;
        for (const Hit& hit : bursts[index].hits) {
            struck->addDamageData(hitOn(*struck, 288, hit.value2, hit.hurtsSelf));
            for (float waited = 0; clear && waited < bursts[index].apart; waited += kFrameSeconds) {
                frameUndrawn();
                clear = noneLieOnEachOther(++frame);
            }
        }
        for (int more = 0; clear && more < 90; ++more) {
            frameUndrawn();
            if (index == 2 && more == 12) {
                saveScreenshot("effects-hits-together");
            }
            clear = noneLieOnEachOther(++frame);
        }
        pass(2.5f);
        if (struck != &hero()) {
            world().spRemove(struck->getUnitId());
        }
    }
}

// A goblin that trades blows with the hero stands close by him: the figures of what each takes rise side by side or one
// over the other, and none is written over another's, wherever the goblin stands, whether the blows are critical or
// not, and however many come at once.
TEST_F(FieldEffectsTest, FiguresOfHitsOnTwoUnitsSideBySideNeverLieOnEachOther) {
    Monster* goblin = spawn<Monster>({.id = rig::entity(1, 70), .tile = {17, 28}});
    int frame = 0;
    for (const engine::Point beside : {engine::Point(40, 0), engine::Point(-25, 10), engine::Point(10, -20),
                                       engine::Point(70, 30), engine::Point(0, 0)}) {
        SCOPED_TRACE(testing::Message() << beside.x << ", " << beside.y);
        world().setPosition(goblin, hero().getPosition() + beside);
        bool clear = true;
        for (int blow = 0; clear && blow < 6; ++blow) {
            hero().addDamageData(hitOn(hero(), 44, blow % 3 == 2 ? 1 : 0, true));
            goblin->addDamageData(hitOn(*goblin, 288, blow % 2, false));
            for (int more = 0; clear && more < 6; ++more) {
                frameUndrawn();
                clear = noneLieOnEachOther(++frame);
            }
        }
        for (int more = 0; clear && more < 90; ++more) {
            frameUndrawn();
            clear = noneLieOnEachOther(++frame);
        }
        pass(2.5f);
    }
}

// A critical hit's glow stands behind its own figure, whichever side of the head the figure lands on, not half over
// the figure beside it.
TEST_F(FieldEffectsTest, ACriticalHitsGlowStandsBehindItsOwnFigure) {
    Monster* struck = spawn<Monster>({.id = rig::entity(1, 60), .tile = {17, 28}});
    for (int hit = 0; hit < 2; ++hit) {
        DamagedData record;
        record.kind = DamagedData::kHit;
        record.value1 = 288;
        record.value2 = 1;
        record.targetId = struck->getUnitId();
        struck->addDamageData(record);
    }
    size_t criticals = 0;
    const std::function<void(const engine::Node&)> visit = [&](const engine::Node& node) {
        if (const auto* number = dynamic_cast<const NumEffectShow*>(&node)) {
            const engine::Node* glow = nullptr;
            const engine::Node* figure = nullptr;
            for (const engine::Node* piece : number->getChildren()) {
                (dynamic_cast<const engine::CharMapLabel*>(piece) ? figure : glow) = piece;
            }
            if (glow && figure) {
                ++criticals;
                const engine::Rect glowBox = screenBoxOf(*glow);
                const engine::Rect figureBox = screenBoxOf(*figure);
                EXPECT_NEAR(glowBox.getMidX(), figureBox.getMidX(), 1.0f);
                EXPECT_NEAR(glowBox.getMidY(), figureBox.getMidY(), 1.0f);
            }
            return;
        }
        for (const engine::Node* child : node.getChildren()) {
            visit(*child);
        }
    };
    // As the figures burst out and as they rest.
    for (const int frame : {2, 10}) {
        SCOPED_TRACE(frame);
        frames(frame);
        criticals = 0;
        visit(*engine::Director::instance().getRunningScene());
        EXPECT_GE(criticals, 1u);
    }
}

TEST_F(FieldEffectsTest, AHitWhoseArtThePacksLackLeavesTheMapAsOneThatPlayedToItsEnd) {
    // The plain hit's art is in the packs; a server may name any other kind, whose art none has.
    for (const uint32_t kind : {0u, 1000u, 123'456u}) {
        SCOPED_TRACE(kind);
        for (int hit = 0; hit < 50; ++hit) {
            hero().setPhysicEffect(kind);
        }
        EXPECT_EQ(count("BlinkSkill"), 50u);
        EXPECT_TRUE(passUntil([] { return !sees("BlinkSkill"); }, 2));
        // The missing art is told once, not at every hit.
        EXPECT_EQ(faults.take().size(), kind == 0 ? 0u : 1u);
    }
}

TEST_F(FieldEffectsTest, AHitWhoseArtLacksItsSpriteIsToldOnceHoweverOftenItComes) {
    // A damaged pack: the file of one kind of hit holds the plain hit's sprite, not its own.
    const std::string plain(vl::loadData("vista2d/effect/hit_5/output/effect.xml.bin").text());
    ASSERT_FALSE(plain.empty());
    rig::mountFiles({{"vista2d/effect/effect_050001000/output/effect.xml.bin", plain}});
    for (int round = 0; round < 20; ++round) {
        for (int hit = 0; hit < 100; ++hit) {
            hero().setPhysicEffect(1000);
        }
        EXPECT_TRUE(passUntil([] { return !sees("BlinkSkill"); }, 2));
    }
    EXPECT_THAT(faults.take(),
                testing::ElementsAre("message box: vista2d/effect/effect_050001000/output/effect.xml.bin 050001000"));
}

TEST_F(FieldEffectsTest, CoinsLandBeforeAnyFliesToTheHero) {
    Monster* goblin = spawn<Monster>({.id = rig::entity(1, 1), .tile = {24, 28}});
    goblin->toDeath();
    world().addAwardEffect(goblin, 45, 0);
    pass(0.5f);
    saveScreenshot("effects-kill");
    pass(1.2f);
    EXPECT_EQ(count("AwardMoney"), 5u);
    EXPECT_FALSE(sees("ParticleDead"));
    EXPECT_TRUE(passUntil([] { return !sees("AwardMoney"); }, 3));
}

TEST_F(FieldEffectsTest, ASoulFliesUntilItsUnitIsGone) {
    const uint64_t id = spawn({.id = rig::entity(1, 1), .tile = {24, 28}})->getUnitId();
    world().addAbsorbSoulEffect(id);
    pass(2);
    saveScreenshot("effects-soul");
    EXPECT_TRUE(sees("LineEffect"));
    world().spRemove(id);
    pass(1);
    EXPECT_FALSE(sees("LineEffect"));
}

}  // namespace
}  // namespace velora
