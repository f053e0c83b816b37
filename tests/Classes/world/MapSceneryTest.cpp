#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/app/MainController.h"
#include "Classes/app/config/GameSetData.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/battle/effects/SkillElement.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/MonsterSprite.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "Classes/world/map/A_Star.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/text/TextHolder.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/graphics/particle/ParticleSystem.h"

namespace velora {
namespace {

using engine::Point;

constexpr int kUnits = CCellWorldLayer::kUnitContainer;

class MapSceneryTest : public rig::GameTest {
protected:
    MapSceneryTest() {
        MainController::userData->parserMapConfig(2);
        scene()->addChild(map);
        EXPECT_TRUE(map->loading("scene_000002", "000002"));
    }

    const std::vector<engine::Ref<engine::Node>>& things() const {
        return map->getMap()->getCurrentLayer()->getChildByProp(kUnits)->getChildren();
    }

    int shownParticleEffects() const {
        return static_cast<int>(std::ranges::count_if(
            things(), [](engine::Node* node) { return node->isVisible() && dynamic_cast<vl::ParticleSystem*>(node); }));
    }

    Unit* stand(SpriteBase* avatar, Point point) {
        Unit* unit = Unit::initUnit();
        unit->addChild(avatar);
        unit->setPosition(point);
        map->addSprite(unit, kUnits);
        return unit;
    }

    GameMap* map = GameMap::create();
};

TEST_F(MapSceneryTest, WeatherShowsOneSetOfEffectsForEachLevelAndOutlastsBeingHidden) {
    constexpr int kEmitters = 6;
    ASSERT_GT(shownParticleEffects(), 0);
    map->setShowMapEffect(false);
    ASSERT_EQ(shownParticleEffects(), 0);

    map->changeWeatherEffects("yu", 2);
    EXPECT_EQ(shownParticleEffects(), 2 * kEmitters);
    map->changeWeatherEffects("xue", 3);
    EXPECT_EQ(shownParticleEffects(), 3 * kEmitters);

    for (const auto& [type, level] : {std::pair{"yu", 0}, {"yu", 4}, {"hail", 1}}) {
        map->changeWeatherEffects(type, level);
        EXPECT_EQ(shownParticleEffects(), 0) << type << level;
        map->setShowWeather(true);
        EXPECT_EQ(shownParticleEffects(), 3 * kEmitters) << type << level;
    }

    GameSetData::getInstance()->setShowMapWeatherEffect(false);
    map->changeWeatherEffects("yu", 1);
    EXPECT_EQ(shownParticleEffects(), 0);
    map->setShowWeather(true);
    EXPECT_EQ(shownParticleEffects(), kEmitters);

    const size_t before = things().size();
    map->getMap()->loadParticalPosition(2);
    EXPECT_EQ(things().size(), before);
}

/// What a frame draws, in the order in which it draws it.
std::vector<std::string> drawn;

/// A part of the scene that notes when it is drawn.
class Noted : public vl::VLNode {
public:
    explicit Noted(std::string name) : name_(std::move(name)) {}
    void draw() override { drawn.push_back(name_); }

private:
    std::string name_;
};

/// A line of words over a unit that notes when it is drawn.
class NotedWords : public Noted, public engine::TextHolder {
public:
    explicit NotedWords(const std::string& name) : Noted(name), text_(name) {}
    void setString(const std::string& text) override { text_ = text; }
    const std::string& getString() const override { return text_; }

private:
    std::string text_;
};

/// A part of a unit made for a test: the figure below its words, the words at their order.
struct Part {
    engine::Node* node;
    int tag = -1;
    int z = 0;
};

/// A unit of the map at `at` in map pixels, of those parts.
Unit* unitOfParts(GameMap& map, Point at, std::initializer_list<Part> parts) {
    Unit* unit = Unit::initUnit();
    for (const Part& part : parts) {
        unit->addChild(part.node, part.z, part.tag);
    }
    unit->setPosition(at);
    map.addSprite(unit, kUnits);
    return unit;
}

/// A tree of the scene, among the units, in front of those above `y`; the camera looks at the spot.
void treeAt(GameMap& map, float y) {
    auto* tree = engine::make<Noted>("the tree");
    tree->setPosition(500, y);
    map.getMap()->getCurrentLayer()->addWorldChild(tree, static_cast<int>(y), kUnits);
    map.setCamera({500, 850});
}

// The words over a unit are drawn above the whole scene: neither a tree that stands in front of the unit nor another
// unit's figure drawn after it lies across its name, as a tree lay across "Rain" at the relogin. What the unit holds
// is drawn where it was, and its words stay its children.
TEST_F(MapSceneryTest, TheWordsOverAUnitAreDrawnAboveTreesAndFiguresInFrontOfIt) {
    auto* name = engine::make<NotedWords>("Rain");
    Unit* rain =
        unitOfParts(*map, {500, 800}, {{engine::make<Noted>("Rain's figure")}, {name, -1, decorations::kTextZOrder}});
    unitOfParts(*map, {500, 850}, {{engine::make<Noted>("Ann's figure")}});
    treeAt(*map, 900);

    drawn.clear();
    frames(1);
    std::erase_if(drawn, [](const std::string& what) {
        return what != "Rain's figure" && what != "Ann's figure" && what != "the tree" && what != "Rain";
    });
    EXPECT_EQ(drawn, (std::vector<std::string>{"Rain's figure", "Ann's figure", "the tree", "Rain"}));
    EXPECT_EQ(name->getParent(), rain);
    EXPECT_TRUE(name->isVisible());
}

// A boss's health bar stands over his name in a title's place and goes above the scene with it: a tree in front hides
// neither, the bar stays over his name, and the name of one who stands in front of him is drawn over both. The words of
// a unit that the scene hides are not drawn.
TEST_F(MapSceneryTest, ABosssHealthBarGoesAboveTheSceneWithHisNameAndAHiddenUnitsWordsStayHidden) {
    Unit* boss = unitOfParts(*map, {500, 800},
                             {{engine::make<Noted>("the boss's figure")},
                              {engine::make<NotedWords>("Ogre King"), Unit::kNameTag, decorations::kTextZOrder},
                              {engine::make<Noted>("his bar"), Unit::kTitleTag, decorations::kTextZOrder + 1}});
    unitOfParts(*map, {500, 850},
                {{engine::make<Noted>("Ann's figure")},
                 {engine::make<NotedWords>("Ann"), Unit::kNameTag, decorations::kTextZOrder}});
    unitOfParts(*map, {520, 820}, {{engine::make<NotedWords>("Ghost"), Unit::kNameTag, decorations::kTextZOrder}})
        ->setVisible(false);
    treeAt(*map, 900);

    drawn.clear();
    frames(1);
    const std::vector<std::string> order = {"the boss's figure", "Ann's figure", "the tree",
                                            "Ogre King",         "his bar",      "Ann"};
    std::vector<std::string> seen;
    std::ranges::copy_if(drawn, std::back_inserter(seen), [&](const std::string& what) {
        return std::ranges::find(order, what) != order.end() || what == "Ghost";
    });
    EXPECT_EQ(seen, order);
    EXPECT_TRUE(boss->getChildByTag(Unit::kTitleTag)->isVisible());
}

TEST_F(MapSceneryTest, AHiddenPortalIsRevealedOnce) {
    const size_t before = things().size();
    for (const char* name : {"west_road", "", "nowhere"}) {
        map->showPortalByIdName(name);
    }
    EXPECT_EQ(things().size(), before);

    map->showPortalByIdName("old_gate");
    map->showPortalByIdName("old_gate");
    ASSERT_EQ(things().size(), before + 1);
    EXPECT_EQ(things().back()->getPosition(), Point(2464, 1344));
    EXPECT_EQ(things().back()->getZOrder(), 1314);
}

TEST_F(MapSceneryTest, AnotherSceneReplacesTheOldOneAndItsPathFinder) {
    const engine::Weak<CCellWorld> old = map->getMap();
    ASSERT_NE(A_Star::getInstance()->Pathfinding(15, 28, 70, 28), nullptr);

    ASSERT_TRUE(map->loading("scene_000003", "000003", {400, 300}));
    frames();

    EXPECT_EQ(old.get(), nullptr);
    EXPECT_EQ(A_Star::getInstance()->Pathfinding(15, 20, 70, 20), nullptr);
    EXPECT_EQ(map->getScaleMapPath(), "vista2d/scene/scene_000003/output/scale.png");
    EXPECT_EQ(map->convertToWorldSpace({10, 20}), Point(10, 280));
    EXPECT_EQ(map->getWillCamera({500, 500}), Point(300, 350));
}

TEST_F(MapSceneryTest, AScriptMovesTheCamera) {
    map->setTag(77);
    EXPECT_EQ(rig::runLua(R"(
        local map = engine.Director:instance():getRunningScene():getChildByTag(77)
        local camera = CameraFocusData:new(map)
        camera:setCameraFollow(1500, 900)
        local moved = camera:doCameraFollow(0.02)
        camera:delete()
        return moved)"),
              "true");
    EXPECT_EQ(map->getCameraMiddle(), Point(1500, 900));
}

TEST_F(MapSceneryTest, FiguresEffectsAndNumbersAreDrawnWhereTheyStand) {
    map->scaleMap(1 / 1.3f, {0, 860});
    const desktop::Screenshot empty = screenshot();
    std::vector<Unit*> figures;

    const uint8_t professions[] = {1, 11, 21};
    for (int16_t direction = 0; direction < SpriteBase::kDirectionCount; ++direction) {
        for (const bool mounted : {false, true}) {
            PlayerSprite* hero = PlayerSprite::initPlayerSprite(professions[direction % 3], mounted);
            hero->setDefaultEquip(hero->getGender(), hero->getPro());
            hero->refreshEquip();
            hero->changeHorse(mounted, mounted ? 4 : 0, 0, true);
            hero->changeDir(direction);
            hero->doing(0);
            figures.push_back(stand(hero, {240 + 150 * direction + (mounted ? 0 : 200), mounted ? 980 : 800}));
        }
    }

    const DamagedData records[] = {{.kind = DamagedData::kHit, .value1 = 128, .spread = {20, 40}},
                                   {.kind = DamagedData::kHit, .value1 = 950, .value2 = 1, .spread = {20, 40}},
                                   {.kind = DamagedData::kState, .value1 = 0, .spread = {20, 40}},
                                   {.kind = DamagedData::kRecoveryHp, .value1 = 64, .spread = {20, 40}}};
    const uint16_t effects[] = {103, 401, 403, 107};
    for (int16_t index = 0; index < 4; ++index) {
        MonsterSprite* monster = MonsterSprite::initMonsterSprite(index, nullptr);
        monster->setShow(1001 + 2 * index, false, true, 100);
        monster->toWait();
        Unit* unit = figures.emplace_back(stand(monster, {1050, 620 + 180 * index}));

        SkillElement* effect = SkillElement::initSkillElement(index, unit, nullptr);
        effect->setShow(0, effects[index]);
        unit->addChild(effect, 100);

        NumEffectShow* number = NumEffectShowManager::getInstance()->getNode(records[index], {});
        number->setPosition(unit->getPosition() - Point(0, 50));
        number->setScaleY(-1);
        map->addSprite(number, CCellWorldLayer::kAboveUnitsContainer);
    }
    pass(0.25f);
    saveScreenshot("field");

    const desktop::Screenshot full = screenshot();
    for (const Unit* figure : figures) {
        const Point body = figure->convertToWorldSpace({0, -25});
        const int x = static_cast<int>(body.x);
        const int y = static_cast<int>(640 - body.y);
        EXPECT_NE(full.at(x, y), empty.at(x, y)) << figure->getPositionX() << ", " << figure->getPositionY();
    }
}

}  // namespace
}  // namespace velora
