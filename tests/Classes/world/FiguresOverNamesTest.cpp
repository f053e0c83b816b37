#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/battle/DamagedData.h"
#include "Classes/battle/effects/NumEffectShow.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/gameui/hud/PassMapPrompt.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/units/Decorations.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "Classes/units/kinds/InteractMetiral.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/units/kinds/Monster.h"
#include "Classes/units/kinds/Npc.h"
#include "Classes/units/kinds/Pet.h"
#include "Classes/units/kinds/Player.h"
#include "Classes/units/kinds/Robot.h"
#include "Classes/world/WorldTextsParts.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/sprites/Sprite.h"
#include "platform/engine/sprites/WaveAction.h"
#include "platform/engine/text/CharMapLabel.h"
#include "platform/engine/text/Label.h"
#include "tests/support/allocations/Allocations.h"
#include "tests/support/engine/Shown.h"
#include "tests/support/game/MercenaryWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/components/UEPCanvas.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

using engine::Point;
using rig::entity;
using rig::Tile;
using rig::Wire;

// Who stands in the tests' world, by their ids.
constexpr uint64_t kSmith = entity(0, 1);
constexpr uint64_t kGoblin = entity(1, 5);
constexpr uint64_t kOtherGoblin = entity(1, 6);
constexpr uint64_t kStranger = entity(3, 802);
constexpr uint64_t kCass = entity(3, 803);
constexpr uint64_t kMaterial = entity(5, 1);
constexpr uint64_t kRook = entity(25, 1);
constexpr uint64_t kPip = entity(26, 1);
constexpr uint64_t kBran = entity(27, 11);

template <class Kind>
const Kind* firstShown(const engine::Node& root);
template <class Kind>
std::vector<const Kind*> gatherShown(const engine::Node& root);

class FiguresOverNamesTest : public rig::WorldTest {
protected:
    static void place(Unit* unit, Point at) { world().getGameMap()->setSpiritPosition(unit, at); }

    /// Moves the unit so that the middle of the letters of its name lies at that point of the screen, and lets a frame
    /// pass; the name, as the frame leaves it.
    const engine::Node* standNameAt(Unit* unit, Point screen) {
        const engine::Node* name = unit->getChildByTag(Unit::kNameTag);
        if (!name) {
            return nullptr;
        }
        const engine::Node* layer = world().getGameMap()->getMap()->getCurrentLayer();
        const Point offset = decorations::inkOnScreen(*name).center() - onScreen(unit->getPosition());
        place(unit, layer->convertToNodeSpace(screen - offset));
        (void)passUntil([] { return false; }, 0.05f);
        return name;
    }

    /// Where the tests of the names beside the hero stand him: the camera held, the middle of his name a little below
    /// the middle of the screen. His name is null where he shows none.
    struct HeroInTheMiddle {
        Point middle;
        const engine::Node* his = nullptr;
        engine::Rect ink;
    };
    HeroInTheMiddle standTheHeroInTheMiddle() {
        world().setAutoCamera(false);
        const engine::Rect screen = engine::Director::instance().getScreenRect();
        const Point middle(screen.getMidX(), screen.getMidY() + 150);
        const engine::Node* his = standNameAt(&hero(), middle);
        return {middle, his, his ? decorations::inkOnScreen(*his) : engine::Rect()};
    }

    /// The smith at his stall, spawned before the hero is stood in the middle, and the names of both.
    struct SmithAndHero {
        Npc* smith = nullptr;
        Point middle;
        const engine::Node* his = nullptr;
        engine::Rect ink;
        const engine::Node* smiths = nullptr;
    };
    SmithAndHero standTheHeroInTheMiddleBesideTheSmith() {
        auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
        if (!smith) {
            return {};
        }
        const auto [middle, his, ink] = standTheHeroInTheMiddle();
        return {smith, middle, his, ink, smith->getChildByTag(Unit::kNameTag)};
    }

    /// Stands the stranger just in front of `unit`, drawn after it, and floats his figure, his feet where they are, so
    /// that the middle of its foot lies at `foot` on the screen; his figure, null where he shows none.
    engine::Node* floatInFront(Unit* stranger, const Unit& unit, Point foot) {
        place(stranger, unit.getPosition() + Point(0, 10));
        (void)passUntil([] { return false; }, 0.05f);
        engine::Node* figure = dynamic_cast<UnitSprite*>(stranger)->getRoleShow();
        if (!figure) {
            return nullptr;
        }
        const engine::Rect standing = decorations::figureNowOnScreen(*stranger);
        const Point by(foot.x - standing.getMidX(), foot.y - standing.getMinY());
        figure->setPosition(figure->getPosition() + stranger->convertToNodeSpace(by) -
                            stranger->convertToNodeSpace({}));
        (void)passUntil([] { return false; }, 0.05f);
        return figure;
    }

    /// The smith's name, his badge and the picture of its mark, null where one is missing.
    struct Badged {
        const engine::Node* name = nullptr;
        const engine::Node* badge = nullptr;
        const engine::Node* mark = nullptr;
    };
    /// Gives the smith his badge and stands him at that point of the map for a second, as the tests of badges want
    /// him.
    Badged standWithHisBadge(Npc& smith, Point at) {
        smith.setFunctionFlag(2 | 1 << 25);
        place(&smith, at);
        (void)passUntil([] { return false; }, 1);
        const engine::Node* name = smith.getChildByTag(Unit::kNameTag);
        const engine::Node* badge = smith.getChildByTag(Npc::kIconTag);
        if (!name || !badge || badge->getChildren().empty()) {
            return {};
        }
        return {name, badge, badge->getChildren().front()};
    }

    /// Smith Brandt, an NPC with his badge, and Cass beside him, as the tests of names by a window's edge want them.
    struct SmithAndCass {
        Npc* smith;
        Unit* cass;
    };
    SmithAndCass spawnSmithAndCass() {
        return {spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"}),
                spawn({.id = kCass, .tile = {36, 20}, .name = "Cass"})};
    }

    /// Smith Brandt a little right of the hero, where he has stood for half a second, and that point of the map.
    std::pair<Npc*, Point> smithBesideTheHero() {
        auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
        const Point spot = hero().getPosition() + Point(250, 0);
        if (smith) {
            place(smith, spot);
            (void)passUntil([] { return false; }, 0.5f);
        }
        return {smith, spot};
    }

    /// The figure of a hit of 570 at that point of the map, the last of those that show.
    static const NumEffectShow* hit(Point at) {
        world().addDamageNum({.targetId = kGoblin, .kind = DamagedData::kHit, .value1 = 570, .spread = {1, 1}}, at);
        const NumEffectShow* figure = nullptr;
        for (const NumEffectShow* shown : rig::everyShown<NumEffectShow>(world())) {
            figure = shown;
        }
        return figure;
    }
    static engine::Rect areaOf(const engine::Node& figure) {
        engine::Rect area;
        for (const engine::Node* part : figure.getChildren()) {
            decorations::widen(area, decorations::boxOnScreen(*part));
        }
        return area;
    }
    /// As much of a figure as is drawn, out of 255: the share of its digits that their fading leaves, times the
    /// figure's own.
    static int opacityOf(const engine::Node& figure) {
        const auto* digits = firstShown<engine::CharMapLabel>(figure);
        return digits ? static_cast<int>(std::lround(decorations::drawnShare(*digits) * 255)) : -1;
    }

    /// Moves an open window by so many points of the screen.
    static void moveWindow(engine::Node& window, Point by) {
        const engine::Node* windows = window.getParent();
        window.setPosition(window.getPosition() + windows->convertToNodeSpace(by) - windows->convertToNodeSpace({}));
    }

    /// Greets the player with the banner of Emberwatch, its second line as given, as on arriving there, and lets it
    /// open; its first line of words, null if it did not show.
    const engine::Node* showTheBanner(const char* second = "(Capital)") {
        MainController::userData->setMapPromptStr1("Emberwatch");
        MainController::userData->setMapPromptStr2(second);
        GameScene::getInstance()->showChangeMapPrompt(1);
        settle();
        return node("PassMapPrompt/\"Emberwatch\"");
    }
    /// Moves the banner that `showTheBanner` opened so that the point `from` of the screen comes to lie at `to`, and
    /// lets a frame pass.
    void moveTheBanner(Point from, Point to) {
        if (engine::Node* banner = node("PassMapPrompt")) {
            moveWindow(*banner, to - from);
        }
        (void)passUntil([] { return false; }, 0.1f);
    }

    /// A plain picture of that size, its lower left corner where it is placed; null if its picture is missing.
    static engine::Sprite* plainPicture(engine::Size size) {
        engine::Sprite* picture = engine::Sprite::create("fonts/13.png");
        if (!picture || picture->getContentSize().width * picture->getContentSize().height <= 0) {
            return nullptr;
        }
        picture->setAnchorPoint({0, 0});
        picture->setScaleX(size.width / picture->getContentSize().width);
        picture->setScaleY(size.height / picture->getContentSize().height);
        return picture;
    }

    /// Adds to the HUD a plain picture that lies over that box of the screen; null if its picture is missing.
    static engine::Sprite* hudPictureOver(const engine::Rect& box) {
        engine::Sprite* picture = plainPicture(box.size);
        if (!picture) {
            return nullptr;
        }
        MainUI::current()->addChild(picture);
        const Point onto = box.origin - decorations::boxOnScreen(*picture).origin;
        picture->setPosition(picture->getPosition() + picture->getParent()->convertToNodeSpace(onto) -
                             picture->getParent()->convertToNodeSpace({}));
        return picture;
    }

    /// Adds to the HUD a picture stretched on the screen to that box, its middle on the box's; null if its picture is
    /// missing.
    static engine::Sprite* hudPictureStretchedOver(const engine::Rect& box) {
        engine::Sprite* icon = engine::Sprite::create("fonts/13.png");
        if (!icon) {
            return nullptr;
        }
        MainUI::current()->addChild(icon);
        const engine::Rect drawn = decorations::boxOnScreen(*icon);
        icon->setScaleX(icon->getScaleX() * box.size.width / drawn.size.width);
        icon->setScaleY(icon->getScaleY() * box.size.height / drawn.size.height);
        const Point onto = box.center() - decorations::boxOnScreen(*icon).center();
        icon->setPosition(icon->getPosition() + icon->getParent()->convertToNodeSpace(onto) -
                          icon->getParent()->convertToNodeSpace({}));
        return icon;
    }

    /// The hero's name `his` where it moved down to the line under another's, `othersInk`: shown with its top under
    /// `top`, its letters clear of the other's. Where one of the HUD's pictures lies on that line it still shows, on a
    /// line further away, which the case with no such picture alone places. Where it stands on the line under the
    /// other's, for the case's own checks; nothing where the picture keeps it from there, or where it is hidden.
    static std::optional<engine::Rect> expectMovedUnder(const engine::Node& his, const engine::Rect& othersInk,
                                                        float top, bool pictureBelow) {
        if (pictureBelow) {
            EXPECT_TRUE(his.isVisible()) << "the hero's name is hidden";
            EXPECT_FALSE(decorations::namesRunTogether(decorations::inkOnScreen(his), othersInk));
            return std::nullopt;
        }
        const engine::Rect now = decorations::inkOnScreen(his);
        if (!his.isVisible()) {
            ADD_FAILURE() << "the hero's name is hidden, with no picture on the line below";
            return std::nullopt;
        }
        EXPECT_LT(now.getMaxY(), top);
        EXPECT_FALSE(decorations::namesRunTogether(now, othersInk));
        return now;
    }

    /// Opens a dialog of a plain backdrop of that size on the screen, its lower left corner at that point; the
    /// backdrop, null if its picture is missing.
    static engine::Sprite* openBackdrop(engine::Size size, Point corner) {
        engine::Sprite* backdrop = plainPicture(size);
        if (!backdrop) {
            return nullptr;
        }
        auto* dialog = engine::Node::create();
        dialog->addChild(backdrop);
        openWindow(dialog);
        moveWindow(*dialog, corner - decorations::boxOnScreen(*backdrop).origin);
        return backdrop;
    }

    /// Calls the hero's mercenary Bran to the tile and waits until her figure has loaded; null if she does not come.
    MercenaryUnit* summonBran(Tile at) {
        server.push(0x6E01, rig::roster({{.id = 1, .headId = 3001, .state = 1, .actionMode = 3}}));
        server.push(0x9015, Wire().u64(1).u64(kBran).u16(at.x).u16(at.y));
        auto* bran = world().findUnit<MercenaryUnit>(kBran);
        return bran && passUntil([&] { return !bran->getMercenaryrSprite()->getDelayLoad(); }) ? bran : nullptr;
    }

    /// One unit of each kind that shows lines over its head, in a row along tile row 14, each showing all it can: the
    /// smith's name, a goblin's and a material's once the hero aims at them, Cass's name, title and guild, Rook's name,
    /// Bran's plate, and the tip of the hero's walk. Any null when it did not come.
    struct EveryKind {
        Monster* goblin;
        Player* cass;
        InteractMetiral* material;
        Robot* rook;
        MercenaryUnit* bran;
    };
    EveryKind spawnOneOfEveryKind() {
        spawn({.id = kSmith, .tile = {12, 14}, .name = "Smith Brandt"});
        EveryKind units{
            .goblin = spawn<Monster>({.id = kGoblin, .tile = {16, 14}, .name = "Goblin", .hostile = true}),
            .cass = spawn<Player>({.id = kCass, .tile = {20, 14}, .name = "Cass"}),
            .material = spawn<InteractMetiral>({.id = kMaterial, .tile = {24, 14}, .name = "Iron Ore"}),
            .rook = spawn<Robot>({.id = kRook, .tile = {28, 14}, .name = "Rook"}),
            .bran = summonBran({36, 14}),
        };
        if (units.goblin && units.cass && units.material && units.bran) {
            units.goblin->setSelectedEffect(true);
            units.material->setSelectedEffect(true);
            units.bran->setShowName(true);
            units.cass->setTitle("Wayfarer");
            units.cass->setLegionName("Oakhold");
            units.cass->setShowName(true);
        }
        hero().setShowTip("Walking to the smith");
        return units;
    }

    /// Lets Ann invite the hero to be her friend, which the top layer asks in a dialog, and lets it open; the dialog's
    /// frame, in which its words and buttons lie, null if none shows.
    const ui::UEPCanvas* openAFriendsInvitation() {
        server.push(0xD00D, Wire().u32(1001).str("Ann"));
        settle();
        const PopUpUIBase* dialog = TopLayer::getInstance()->getPopUp();
        if (!dialog) {
            return nullptr;
        }
        (void)passUntil([] { return false; }, 1);
        return firstShown<ui::UEPCanvas>(*dialog);
    }
};

// Gathers the names of the map's portals under `node`.
void gatherPortalsNames(const GameMap& map, engine::Node& node, std::vector<engine::Node*>& names) {
    for (engine::Node* child : node.getChildren()) {
        if (map.isPortalName(*child)) {
            names.push_back(child);
        }
        gatherPortalsNames(map, *child, names);
    }
}

// The names of the map's portals under `node` that are not among `before`: those of the portals a test has added since.
std::vector<engine::Node*> portalsNamesSince(const GameMap& map, engine::Node& node,
                                             const std::vector<engine::Node*>& before) {
    std::vector<engine::Node*> names;
    gatherPortalsNames(map, node, names);
    std::erase_if(names, [&](const engine::Node* name) { return std::ranges::find(before, name) != before.end(); });
    return names;
}

// The box on the screen that holds the ink of all of `names`.
engine::Rect inkOnScreenOfAll(const std::vector<engine::Node*>& names) {
    engine::Rect all;
    for (const engine::Node* name : names) {
        decorations::widen(all, decorations::inkOnScreen(*name));
    }
    return all;
}

// The first node under `root` that shows and is a `Kind`, `root` itself first; null if none.
template <class Kind>
const Kind* firstShown(const engine::Node& root) {
    if (!root.isVisible()) {
        return nullptr;
    }
    if (const auto* found = dynamic_cast<const Kind*>(&root)) {
        return found;
    }
    for (const engine::Node* child : root.getChildren()) {
        if (const Kind* found = firstShown<Kind>(*child)) {
            return found;
        }
    }
    return nullptr;
}

/// A line of words that shows over a unit of the world, as the player sees it: a label or a line of rich text with
/// letters in it, under the unit, whatever holds it there. The digits that float up out of a fight are no line.
struct TextOverAUnit {
    engine::Node* text;
    Unit* unit;
};

void gatherTextsOverUnits(engine::Node& node, Unit* unit, std::vector<TextOverAUnit>& texts) {
    if (!node.isVisible()) {
        return;
    }
    if (auto* own = dynamic_cast<Unit*>(&node)) {
        unit = own;
    }
    const bool words =
        (dynamic_cast<const engine::Label*>(&node) && !dynamic_cast<const engine::CharMapLabel*>(&node)) ||
        dynamic_cast<const TextShow*>(&node);
    if (const engine::Rect ink = decorations::inkOnScreen(node);
        unit && words && ink.size.width > 0 && ink.size.height > 0) {
        texts.push_back({&node, unit});
    }
    for (engine::Node* child : node.getChildren()) {
        gatherTextsOverUnits(*child, unit, texts);
    }
}

// The name over any unit gives way to a figure drawn after it that stands over it, as the hero's does: for a moment it
// still shows, then it is hidden once, without blinking, however the figure's animation plays, and it shows again once
// the figure has gone. A stranger in front of the smith, another player's pet in front of a passer-by, a goblin in
// front of the one that the hero aims at, the hero in front of his mercenary. The hero is the one whom the player
// watches: behind a unit, where its name is drawn across him, as a passer-by's or his mercenary's over his legs, the
// name stays hidden, but for the names that the player needs more than the hero's legs, an NPC's, as Captain Hale's
// in front of him at the town's portal, and that of the goblin he aims at.
TEST_F(FiguresOverNamesTest, ANameUnderAFigureDrawnAfterItGivesWayOnceItHasStoodThereForAMoment) {
    spawn({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    spawn({.id = kStranger, .tile = {30, 10}, .name = ""});
    spawn({.id = kCass, .tile = {34, 20}, .name = "Cass"});
    spawn({.id = kPip, .tile = {34, 10}, .name = ""});
    auto* goblin = spawn<Monster>({.id = kGoblin, .tile = {38, 20}, .name = "Goblin", .hostile = true});
    spawn({.id = kOtherGoblin, .tile = {38, 10}, .name = "", .hostile = true});
    auto* bran = summonBran({17, 28});
    ASSERT_TRUE(goblin && bran);
    // The goblin that the hero aims at shows its name, and the mercenary hers as the player has her show it.
    hero().setAim(goblin);
    bran->setShowName(true);
    for (const uint64_t tall : {kStranger, kPip, kOtherGoblin}) {
        world().getSpFromId(tall)->setScale(2.5f);
    }
    struct Case {
        const char* what;
        uint64_t named;
        /// 0 for the hero.
        uint64_t figure;
    };
    const Case cases[] = {
        {"a stranger in front of the smith", kSmith, kStranger},
        {"a pet in front of a passer-by", kCass, kPip},
        {"a goblin in front of the one aimed at", kGoblin, kOtherGoblin},
        {"the hero in front of his mercenary", kBran, 0},
        {"the hero in front of the smith", kSmith, 0},
        {"the hero in front of a passer-by", kCass, 0},
        {"the hero in front of the goblin he aims at", kGoblin, 0},
    };
    // Well away from the hero, so that neither his name nor his figure meets what stands there but where he is the one.
    const Point spot = hero().getPosition() + Point(250, 0);
    for (const Case& test : cases) {
        Unit* named = world().getSpFromId(test.named);
        Unit* figure = test.figure != 0 ? world().getSpFromId(test.figure) : &hero();
        ASSERT_TRUE(named && figure) << test.what;
        engine::Node* name = named->getChildByTag(Unit::kNameTag);
        ASSERT_NE(name, nullptr) << test.what;
        place(named, spot);
        place(figure, spot + Point(0, 10));
        if (figure == &hero()) {
            hero().setScale(2.5f);
        }
        (void)passUntil([] { return false; }, 0.1f);
        ASSERT_TRUE(decorations::figureCovers(*figure, {{decorations::inkOnScreen(*name)}})) << test.what;
        EXPECT_TRUE(name->isVisible()) << test.what;

        int changes = 0;
        bool shown = true;
        for (int frame = 0; frame < 90; ++frame) {
            (void)passUntil([] { return false; }, 0.01f);
            changes += name->isVisible() != shown ? 1 : 0;
            shown = name->isVisible();
        }
        EXPECT_FALSE(shown) << test.what;
        EXPECT_EQ(changes, 1) << test.what;

        // Behind the named unit, the figure is drawn before its name, which shows again, but on the hero, where only
        // the names needed more stay.
        place(figure, spot - Point(0, 10));
        (void)passUntil([] { return false; }, 0.5f);
        if (figure == &hero()) {
            ASSERT_TRUE(decorations::figureCovers(*figure, {{decorations::inkOnScreen(*name)}})) << test.what;
        }
        const bool neededMore = test.named == kSmith || test.named == kGoblin;
        EXPECT_EQ(name->isVisible(), figure != &hero() || neededMore) << test.what;
        // Out of the way of the next.
        const auto column = static_cast<uint16_t>(10 + 4 * (&test - cases));
        place(named, Tile{column, 14}.centre());
        place(figure, Tile{column, 10}.centre());
        hero().setScale(1);
    }
}

// What gives way gives way whole: an NPC's round badge over his name, as Captain Hale's, goes with the name that gives
// way to the hero in front of him, rather than stay on the hero's figure alone, and comes back with it.
TEST_F(FiguresOverNamesTest, AnNpcsBadgeGivesWayWithHisName) {
    auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    ASSERT_NE(smith, nullptr);
    smith->setFunctionFlag(2 | 1 << 25);
    const engine::Node* name = smith->getChildByTag(Unit::kNameTag);
    const engine::Node* badge = smith->getChildByTag(Npc::kIconTag);
    ASSERT_TRUE(name && badge);
    const Point spot = hero().getPosition() + Point(250, 0);
    place(smith, spot);
    place(&hero(), spot + Point(0, 10));
    hero().setScale(2.5f);
    (void)passUntil([] { return false; }, 1);
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(badge->isVisible());

    place(&hero(), spot + Point(0, 200));
    hero().setScale(1);
    (void)passUntil([] { return false; }, 1);
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(badge->isVisible());
}

// Under the banner of a map the badge goes with the name too, as Trader Isolde's quest mark "!" between "Emberwatch"
// and "(Capital)" where her name gave way: hidden with it under the banner's words, and drawn as much as the name is
// while the banner fades.
TEST_F(FiguresOverNamesTest, AnNpcsBadgeWaitsAndFadesInWithHisNameUnderTheBannerOfAMap) {
    const engine::Node* words = showTheBanner();
    ASSERT_NE(words, nullptr);
    auto* trader = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Trader Isolde"});
    ASSERT_NE(trader, nullptr);
    trader->setFunctionFlag(2 | 1 << 25);
    const engine::Node* name = trader->getChildByTag(Unit::kNameTag);
    const engine::Node* badge = trader->getChildByTag(Npc::kIconTag);
    ASSERT_TRUE(name && badge && !badge->getChildren().empty());
    const engine::Node& picture = *badge->getChildren().front();
    // Her name right under the banner's first line.
    const Point under = decorations::inkOnScreen(*words).center();
    const Point offset = decorations::inkOnScreen(*name).center() - onScreen(trader->getPosition());
    trader->setPosition(trader->getParent()->convertToNodeSpace(under - offset));
    (void)passUntil([] { return false; }, 0.2f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(badge->isVisible());

    const auto wordsDrawn = [&] { return decorations::drawnShare(*words); };
    ASSERT_TRUE(passUntil([&] { return wordsDrawn() < 0.6f; }, 5));
    ASSERT_TRUE(name->isVisible());
    EXPECT_TRUE(badge->isVisible());
    EXPECT_LT(decorations::drawnShare(*name), 0.6f);
    EXPECT_NEAR(decorations::drawnShare(picture), decorations::drawnShare(*name), 0.02f);
    ASSERT_TRUE(passUntil([] { return !sees("PassMapPrompt"); }, 5));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_EQ(decorations::drawnShare(*name), 1);
    EXPECT_EQ(decorations::drawnShare(picture), 1);
}

/// Lets the world sway in the heat, as the weather does; the action that sways it.
engine::Action* swayInTheHeat() {
    return GameWorld::current()->runAction(engine::act::repeatForever(
        engine::WaveAction::create(2, {.columns = 4, .rows = 4, .waves = 1, .amplitude = 2})));
}

/// The brightest pixel within the box of the screen, as the sum of its red, green and blue, out of 765, or with `blue`
/// as its blue alone, out of 255.
int brightestIn(const desktop::Screenshot& shot, const engine::Rect& box, bool blue = false) {
    const Point top = engine::Director::instance().convertToUI({box.getMinX(), box.getMaxY()});
    const Point bottom = engine::Director::instance().convertToUI({box.getMaxX(), box.getMinY()});
    int most = 0;
    for (int y = std::max(0, static_cast<int>(top.y)); y < std::min(shot.height, static_cast<int>(bottom.y)); ++y) {
        for (int x = std::max(0, static_cast<int>(top.x)); x < std::min(shot.width, static_cast<int>(bottom.x)); ++x) {
            const uint32_t colour = shot.at(x, y);
            const int red = blue ? 0 : static_cast<int>(colour >> 16 & 0xFF);
            const int green = blue ? 0 : static_cast<int>(colour >> 8 & 0xFF);
            most = std::max(most, red + green + static_cast<int>(colour & 0xFF));
        }
    }
    return most;
}

// The banner that greets the player on a map lays its shade over the world for its words to read on, and the hero's
// name under the shade's faint fringe alone, short of its dark band, which a name waits for, reads as bright as it does
// without the banner; the ground of the band beside the name stays shaded.
TEST_F(FiguresOverNamesTest, TheHerosNameUnderTheShadeOfTheBannerOfAMapReadsAsItDoesWithoutIt) {
    const engine::Node* name = hero().getChildByTag(Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    settle();
    const engine::Rect whole = decorations::inkOnScreen(*name);
    const desktop::Screenshot alone = screenshot();
    engine::Action* swayAlone = swayInTheHeat();
    (void)passUntil([] { return false; }, 0.1f);
    const desktop::Screenshot swayed = screenshot();
    world().stopAction(swayAlone);
    world().setEffect(nullptr);

    const engine::Node* words = showTheBanner();
    auto* banner = dynamic_cast<PassMapPrompt*>(node("PassMapPrompt"));
    const engine::Node* body = node("PassMapPrompt/nk");
    ASSERT_TRUE(banner && body && words);
    // The banner moved so that the start of its shade, left of its dark band, lies on the end of his name.
    const engine::Rect band = banner->bandOnScreen().area;
    moveTheBanner({band.getMinX() - 1, band.getMidY()}, {whole.getMaxX(), whole.getMidY()});
    ASSERT_EQ(decorations::inkOnScreen(*name), whole);
    const engine::Rect shade = decorations::boxOnScreen(*body);
    ASSERT_GT(whole.getMaxX(), shade.getMinX());
    ASSERT_FALSE(decorations::textsMeet(whole, banner->bandOnScreen().area));
    ASSERT_FALSE(decorations::textsMeet(whole, decorations::inkOnScreen(*words)));
    ASSERT_TRUE(name->isVisible());
    saveScreenshot("name-under-the-banners-shade");
    // His letters under the fringe, and the band's ground just beside them.
    const engine::Rect ink = whole.intersection(shade);
    const engine::Rect moved = banner->bandOnScreen().area;
    const engine::Rect beside{moved.getMinX() + 10, ink.getMinY(), 6, ink.size.height};
    const engine::Rect swaying{ink.getMinX(), ink.getMinY() - 3, ink.size.width, ink.size.height + 6};

    const desktop::Screenshot shaded = screenshot();
    EXPECT_GE(brightestIn(shaded, ink), brightestIn(alone, ink) - 12);
    EXPECT_LT(brightestIn(shaded, beside), brightestIn(alone, beside) / 2);

    // So it does in the heat's sway, which moves the world and its names up and down a little as it draws them: drawn
    // again, the name sways with the letters under it. Weighed a little taller for the sway.
    engine::Action* sway = swayInTheHeat();
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_EQ(decorations::drawnShare(*body), 1);
    const desktop::Screenshot swayedUnder = screenshot();
    EXPECT_GE(brightestIn(swayedUnder, swaying), brightestIn(swayed, swaying) - 12);
    EXPECT_LT(brightestIn(swayedUnder, beside), brightestIn(swayed, beside) / 2);
    world().stopAction(sway);
    world().setEffect(nullptr);

    // Under one of the HUD's pictures, which the scene draws between the world and the banner, his name stays under the
    // picture and is shaded with it, as the rest of the HUD is, rather than be drawn over the HUD.
    engine::Sprite* icon = engine::Sprite::create("fonts/13.png");
    ASSERT_NE(icon, nullptr);
    MainUI::current()->addChild(icon);
    const engine::Rect drawn = decorations::boxOnScreen(*icon);
    icon->setScale(icon->getScale() * 4 *
                   std::max(whole.size.width / drawn.size.width, whole.size.height / drawn.size.height));
    const Point onto = ink.center() - decorations::boxOnScreen(*icon).center();
    icon->setPosition(icon->getPosition() + icon->getParent()->convertToNodeSpace(onto) -
                      icon->getParent()->convertToNodeSpace({}));
    banner->setVisible(false);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(decorations::boxOnScreen(*icon).containsPoint(whole.origin));
    ASSERT_TRUE(decorations::boxOnScreen(*icon).containsPoint({whole.getMaxX(), whole.getMaxY()}));
    ASSERT_TRUE(name->isVisible());
    // The picture is dark, and hides the name's bright letters.
    ASSERT_LT(brightestIn(screenshot(), ink), brightestIn(alone, ink) / 4);
    banner->setVisible(true);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(name->isVisible());
    EXPECT_LT(brightestIn(screenshot(), ink), brightestIn(alone, ink) / 4);
    icon->removeFromParent();
}

// A name under the banner's words, as Cass's or the hero's own, comes back only as much as the words go, rather than
// wait until the banner has gone, and is not drawn again over the banner as a name beside the words is, where it would
// lie on them firmer than that: the blue of a white or blue name, which the yellow words have little of, reads there at
// most as much as the name is drawn. Once the banner has gone, the name is drawn whole.
TEST_F(FiguresOverNamesTest, ANameUnderTheBannersWordsComesBackAsTheyFadeAndIsNotDrawnAgainOverThem) {
    Unit* cass = spawn({.id = kCass, .tile = {36, 20}, .name = "Cass"});
    ASSERT_NE(cass, nullptr);
    settle();
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    standNameAt(cass, {screen.getMidX(), screen.getMaxY() - 120});
    settle();
    for (Unit* unit : {cass, static_cast<Unit*>(&hero())}) {
        SCOPED_TRACE(unit == cass ? "Cass" : "the hero");
        const engine::Node* name = unit->getChildByTag(Unit::kNameTag);
        ASSERT_NE(name, nullptr);
        ASSERT_TRUE(name->isVisible());
        const engine::Rect ink = decorations::inkOnScreen(*name);
        const int alone = brightestIn(screenshot(), ink, true);

        const engine::Node* words = showTheBanner();
        ASSERT_NE(words, nullptr);
        // The banner moved so that the middle of its words lies on the name.
        moveTheBanner(decorations::inkOnScreen(*words).center(), ink.center());
        ASSERT_EQ(decorations::inkOnScreen(*name), ink);
        ASSERT_TRUE(decorations::inkOnScreen(*words).containsPoint(ink.center()));
        EXPECT_FALSE(name->isVisible());

        ASSERT_TRUE(passUntil([&] { return decorations::drawnShare(*words) < 0.6f; }, 5));
        ASSERT_TRUE(name->isVisible());
        const float share = decorations::drawnShare(*name);
        ASSERT_LT(share, 0.7f);
        EXPECT_NEAR(share, 1 - decorations::drawnShare(*words), 0.1f);
        EXPECT_LT(brightestIn(screenshot(), ink, true), share * static_cast<float>(alone));
        ASSERT_TRUE(passUntil([] { return !sees("PassMapPrompt"); }, 5));
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_TRUE(name->isVisible());
        EXPECT_EQ(decorations::drawnShare(*name), 1);
    }
}

// A name in the dark band of the banner's shade, beside its words rather than under them, reads as one more line of
// the banner, as "Ann" between "Chapter 1" and "Ruined Court" or "Elder Maren" and Trader Isolde at the band's two
// ends: it waits as one under the words does, and comes back as much as the banner fades. One that only the band's
// faint fringe lies on, its letters reaching out onto the bare ground, stays.
TEST_F(FiguresOverNamesTest, ANameInTheDarkBandOfTheBannersShadeWaitsButNotOneUnderItsFringe) {
    Unit* cass = spawn({.id = kCass, .tile = {36, 20}, .name = "Cass"});
    ASSERT_NE(cass, nullptr);
    settle();
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Node* name = standNameAt(cass, {screen.getMidX(), screen.getMaxY() - 120});
    settle();
    ASSERT_TRUE(name && name->isVisible());
    const engine::Rect ink = decorations::inkOnScreen(*name);
    const engine::Node* words = showTheBanner();
    const auto* banner = dynamic_cast<const PassMapPrompt*>(node("PassMapPrompt"));
    ASSERT_TRUE(words && banner);
    const auto band = [&] { return banner->bandOnScreen().area; };
    ASSERT_GT(band().size.width, 0);

    struct Case {
        const char* where;
        /// The point of the band that comes to lie on the name's point.
        std::function<Point(const engine::Rect&)> ofTheBand;
        Point ofTheName;
        bool waits;
    };
    const Case cases[] = {
        {"left of the words", [](const engine::Rect& b) { return Point(b.getMinX() + 4, b.getMidY()); },
         Point(ink.getMinX(), ink.getMidY()), true},
        {"at the band's lower right end", [](const engine::Rect& b) { return Point(b.getMaxX() - 4, b.getMinY() + 4); },
         Point(ink.getMaxX(), ink.getMinY()), true},
        {"under the fringe left of the band", [](const engine::Rect& b) { return Point(b.getMinX() - 1, b.getMidY()); },
         Point(ink.getMaxX(), ink.getMidY()), false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.where);
        moveTheBanner(each.ofTheBand(band()), each.ofTheName);
        ASSERT_EQ(decorations::inkOnScreen(*name), ink);
        ASSERT_EQ(decorations::drawnShare(*words), 1);
        ASSERT_FALSE(decorations::textsMeet(ink, decorations::inkOnScreen(*words)));
        ASSERT_EQ(decorations::textsMeet(ink, band()), each.waits);
        ASSERT_TRUE(decorations::boxOnScreen(*node("PassMapPrompt/nk")).intersectsRect(ink));
        EXPECT_EQ(name->isVisible(), !each.waits);
    }

    // Back in the band, the name comes back as the banner fades, and whole once it has gone.
    moveTheBanner(cases[0].ofTheBand(band()), cases[0].ofTheName);
    ASSERT_FALSE(name->isVisible());
    ASSERT_TRUE(passUntil([&] { return decorations::drawnShare(*words) < 0.6f; }, 5));
    ASSERT_TRUE(name->isVisible());
    EXPECT_NEAR(decorations::drawnShare(*name), 1 - banner->bandOnScreen().shown, 0.1f);
    ASSERT_TRUE(passUntil([] { return !sees("PassMapPrompt"); }, 5));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(decorations::drawnShare(*name), 1);
}

// A name hidden under a figure keeps no other from its place: the smith's name, which a stroller's would give way to,
// is under a tall stranger in front of him, so Cass's, which lies on its end from behind them and which the stranger
// does not reach, shows. Once the stranger has gone behind them both, the smith's name shows again and hers gives way
// to it as before.
TEST_F(FiguresOverNamesTest, ANameHiddenUnderAFigureLeavesNoHoleThatAnotherNameIsKeptFrom) {
    spawn({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    spawn({.id = kStranger, .tile = {30, 10}, .name = ""});
    spawn({.id = kCass, .tile = {34, 20}, .name = "Cass"});
    Unit* smith = world().getSpFromId(kSmith);
    Unit* stranger = world().getSpFromId(kStranger);
    Unit* cass = world().getSpFromId(kCass);
    ASSERT_TRUE(smith && stranger && cass);
    engine::Node* smithsName = smith->getChildByTag(Unit::kNameTag);
    engine::Node* cassName = cass->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(smithsName && cassName);
    stranger->setScale(2.5f);
    const Point spot = hero().getPosition() + Point(250, 0);
    const float pointsPerUnit = onScreen(spot).y - onScreen(spot + Point(0, 1)).y;
    // Moves the unit so that a point of the screen that it draws moves from `from` to `to`.
    const auto shift = [&](Unit* unit, Point from, Point to) {
        place(unit, unit->getPosition() + Point((to.x - from.x) / pointsPerUnit, (from.y - to.y) / pointsPerUnit));
    };
    const auto ink = [](const engine::Node* name) { return decorations::inkOnScreen(*name); };
    place(smith, spot);
    place(cass, spot);
    // Cass's name over the end of his, her figure behind his.
    shift(cass, ink(cassName).center(), {ink(smithsName).getMaxX(), ink(smithsName).getMidY()});
    place(cass, cass->getPosition() - Point(0, 4));
    // The stranger in front of him, over the start of his name and clear of hers.
    place(stranger, spot + Point(0, 10));
    const engine::Rect figure = decorations::figureNowOnScreen(*stranger);
    shift(stranger, {figure.getMaxX(), 0}, {ink(cassName).getMinX() - 8, 0});
    (void)passUntil([] { return false; }, 0.5f);
    ASSERT_TRUE(decorations::textsMeet(ink(smithsName), ink(cassName)));
    ASSERT_TRUE(decorations::figureCovers(*stranger, {{ink(smithsName)}}));
    ASSERT_FALSE(decorations::figureCovers(*stranger, {{ink(cassName)}}));
    EXPECT_FALSE(smithsName->isVisible());
    EXPECT_TRUE(cassName->isVisible());

    place(stranger, spot - Point(0, 40));
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(smithsName->isVisible());
    EXPECT_FALSE(cassName->isVisible());
}

// Every line that shows over a unit of the world, found in the world's tree rather than listed by kind, gives way to a
// figure that stands in front of it and shows again once the figure has gone behind it or out of view: an NPC's name,
// a monster's, a player's name, title and guild, a robot's, a material's, a mercenary's plate, and the hero's name and
// the tip of his walk (a pet is given no name of its own to show). Each stands straight on its unit, where the world
// weighs a unit's texts.
TEST_F(FiguresOverNamesTest, EveryTextOverAUnitGivesWayToAFigureInFrontOfItAndComesBackOnceItHasGone) {
    // Each shows what it can show: a goblin or a material its name once the hero aims at it.
    const auto [goblin, cass, material, rook, bran] = spawnOneOfEveryKind();
    Unit* stranger = spawn({.id = kStranger, .tile = {40, 10}, .name = ""});
    ASSERT_TRUE(goblin && cass && material && rook && bran && stranger);
    stranger->setScale(2.5f);
    (void)passUntil([] { return false; }, 0.1f);

    std::vector<TextOverAUnit> texts;
    gatherTextsOverUnits(world(), nullptr, texts);
    std::vector<Unit*> holders;
    for (const TextOverAUnit& shown : texts) {
        EXPECT_EQ(shown.text->getParent(), shown.unit) << typeid(*shown.unit).name();
        if (std::ranges::find(holders, shown.unit) == holders.end()) {
            holders.push_back(shown.unit);
        }
    }
    // The lines that the test has them show, no fewer.
    const auto linesOf = [&](const Unit* unit) { return std::ranges::count(texts, unit, &TextOverAUnit::unit); };
    for (const Unit* unit :
         std::initializer_list<const Unit*>{world().getSpFromId(kSmith), goblin, material, rook, bran, &hero()}) {
        EXPECT_GE(linesOf(unit), 1) << typeid(*unit).name();
    }
    EXPECT_EQ(linesOf(cass), 3);
    EXPECT_EQ(linesOf(&hero()), 2);

    const Point spot = hero().getPosition() + Point(250, 0);
    for (Unit* holder : holders) {
        const char* what = typeid(*holder).name();
        std::vector<engine::Node*> lines;
        for (const TextOverAUnit& shown : texts) {
            if (shown.unit == holder) {
                lines.push_back(shown.text);
            }
        }
        const Point home = holder->getPosition();
        if (holder != &hero()) {
            place(holder, spot);
        }
        const Point at = holder->getPosition();
        place(stranger, at + Point(0, 10));
        (void)passUntil([] { return false; }, 0.1f);
        for (engine::Node* line : lines) {
            ASSERT_TRUE(decorations::figureCovers(*stranger, {{decorations::inkOnScreen(*line)}})) << what;
            EXPECT_TRUE(line->isVisible()) << what;
        }
        (void)passUntil([] { return false; }, 0.5f);
        for (engine::Node* line : lines) {
            EXPECT_FALSE(line->isVisible()) << what;
        }
        // Behind it, the figure is drawn before the lines, which show again.
        place(stranger, at - Point(0, 10));
        (void)passUntil([] { return false; }, 0.5f);
        for (engine::Node* line : lines) {
            EXPECT_TRUE(line->isVisible()) << what;
        }
        place(stranger, Tile{40, 10}.centre());
        place(holder, home);
    }

    // A figure that leaves the view takes its cover with it.
    Unit* smith = world().getSpFromId(kSmith);
    engine::Node* smithsName = smith->getChildByTag(Unit::kNameTag);
    place(smith, spot);
    place(stranger, spot + Point(0, 10));
    (void)passUntil([] { return false; }, 0.5f);
    ASSERT_FALSE(smithsName->isVisible());
    server.push(0x9007, Wire().u64(kStranger));
    EXPECT_EQ(world().getSpFromId(kStranger), nullptr);
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(smithsName->isVisible());
}

// A window or dialog lies in front of the world as the HUD does: a name that the edge of an NPC's dialog cuts gives way
// whole rather than stand half over it, and one clear of the dialog still shows.
TEST_F(FiguresOverNamesTest, ANameThatTheEdgeOfADialogCutsGivesWayWhole) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    place(smith, hero().getPosition() + Point(250, 0));
    place(cass, hero().getPosition() + Point(-250, 0));
    (void)passUntil([] { return false; }, 1);
    const engine::Node* name = smith->getChildByTag(Unit::kNameTag);
    const engine::Node* other = cass->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && other && name->isVisible() && other->isVisible());
    const engine::Rect ink = decorations::inkOnScreen(*name);
    const engine::Rect clear = decorations::inkOnScreen(*other);
    ASSERT_GT(ink.getMinX(), clear.getMaxX());

    // The dialog's backdrop stands right of Cass's name, its top edge across the middle of the smith's.
    const float height = ink.size.height * 4;
    engine::Sprite* backdrop =
        openBackdrop({ink.getMaxX() - clear.getMaxX() + 40, height}, {clear.getMaxX() + 4, ink.getMidY() - height});
    ASSERT_NE(backdrop, nullptr);
    (void)passUntil([] { return false; }, 1);
    const engine::Rect box = decorations::boxOnScreen(*backdrop);
    ASSERT_GT(box.getMaxY(), ink.getMinY());
    ASSERT_LT(box.getMaxY(), ink.getMaxY());
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(other->isVisible());

    backdrop->getParent()->removeFromParent();
    (void)passUntil([] { return false; }, 1);
    EXPECT_TRUE(name->isVisible());
}

// The hero's own name gives way to a dialog's edge as another's does, rather than read "ldor" beside it, and shows
// again once the edge has moved off it; a dialog clear of his name, right beside it, leaves it shown.
TEST_F(FiguresOverNamesTest, TheHerosNameThatTheEdgeOfADialogCutsGivesWayWhole) {
    (void)passUntil([] { return false; }, 0.5f);
    const engine::Node* name = hero().getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && name->isVisible());
    const engine::Rect ink = decorations::inkOnScreen(*name);
    const float height = ink.size.height * 4;
    struct Case {
        const char* what;
        float left;
        bool shows;
    };
    for (const Case& each : {Case{"its left edge across his name", ink.getMidX(), false},
                             Case{"clear of his name on the right", ink.getMaxX() + 4, true}}) {
        SCOPED_TRACE(each.what);
        engine::Sprite* backdrop = openBackdrop({300, height}, {each.left, ink.getMidY() - height / 2});
        ASSERT_NE(backdrop, nullptr);
        (void)passUntil([] { return false; }, 0.2f);
        EXPECT_EQ(name->isVisible(), each.shows);
        backdrop->getParent()->removeFromParent();
        (void)passUntil([] { return false; }, 0.2f);
        EXPECT_TRUE(name->isVisible());
    }
}

// A portal's names give way to a dialog's edge as a unit's do, both lines together, rather than show where the way
// leads through the dialog's backdrop, as by the peddler's words; they come back once it closes.
TEST_F(FiguresOverNamesTest, APortalsNamesThatTheEdgeOfADialogCutsGiveWayWhole) {
    GameMap& map = *world().getGameMap();
    std::vector<engine::Node*> before;
    gatherPortalsNames(map, world(), before);
    map.addPortalEffect(hero().getPosition() + Point(250, 0), "Emberwatch", "(Capital)", UtilExt::kTextRed);
    (void)passUntil([] { return false; }, 0.1f);
    const std::vector<engine::Node*> names = portalsNamesSince(map, world(), before);
    ASSERT_EQ(names.size(), 2U);
    const auto shown = [&] { return std::ranges::count_if(names, &engine::Node::isVisible); };
    ASSERT_EQ(shown(), 2);
    // The name above the status: the dialog's top edge across the middle of the name, the status under the backdrop.
    const engine::Rect top = decorations::inkOnScreen(*std::ranges::max(
        names, {}, [](const engine::Node* line) { return decorations::inkOnScreen(*line).getMidY(); }));
    const float height = top.size.height * 6;
    engine::Sprite* backdrop =
        openBackdrop({top.size.width + 200, height}, {top.getMinX() - 100, top.getMidY() - height});
    ASSERT_NE(backdrop, nullptr);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_EQ(shown(), 0);

    backdrop->getParent()->removeFromParent();
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_EQ(shown(), 2);
}

// The screen's edge cuts the names of the world as it scrolls under them: a name that would show only in part, its rest
// reading as other words ("atch"), gives way whole at any edge, at its place over its unit, and shows again once it is
// whole on the screen, the hero's as any other's; an NPC's badge that alone reaches past the top gives way alone and
// his name stays. A portal's names slide in as far as keeps them over it, and show whole; where that is not far enough,
// as for a portal whose middle lies just off the screen, they give way whole.
TEST_F(FiguresOverNamesTest, ANameThatTheScreensEdgeCutsGivesWayWholeAndAPortalsSlidesInWhileItCan) {
    auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    ASSERT_NE(smith, nullptr);
    const auto [name, badge, shown] = standWithHisBadge(*smith, hero().getPosition() + Point(250, 0));
    ASSERT_TRUE(shown && name->isVisible() && badge->isVisible());
    const engine::Node& mark = *shown;
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Rect ink = decorations::inkOnScreen(*name);
    const float markAbove = decorations::boxOnScreen(mark).getMidY() - ink.getMidY();
    ASSERT_GT(markAbove, ink.size.height / 2);
    const float width = ink.size.width;
    const float height = ink.size.height;

    struct Case {
        const char* where;
        /// Where the middle of the smith's name stands on the screen.
        Point at;
        bool nameShows;
        bool badgeShows;
    };
    const Case cases[] = {
        {"across the top edge", {screen.getMidX(), screen.getMaxY() - height / 4}, false, false},
        {"across the right edge", {screen.getMaxX() - width / 4, screen.getMidY()}, false, false},
        {"across the left edge", {screen.getMinX() + width / 4, screen.getMidY()}, false, false},
        {"its badge alone across the top edge", {screen.getMidX(), screen.getMaxY() - markAbove}, true, false},
        {"whole, just inside the right edge", {screen.getMaxX() - width / 2 - 4, screen.getMidY()}, true, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.where);
        standNameAt(smith, test.at);
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_EQ(name->isVisible(), test.nameShows);
        EXPECT_EQ(badge->isVisible(), test.badgeShows);
        if (test.nameShows) {
            EXPECT_LT(decorations::inkOnScreen(*name).getMaxY(), screen.getMaxY());
        }
    }
    standNameAt(smith, {screen.getMidX(), screen.getMidY() + 150});
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(badge->isVisible());

    // A portal on the hero's row, its middle so far inside the right edge of the screen.
    GameMap& map = *world().getGameMap();
    const Point at = hero().getPosition();
    const float pointsPerUnit = onScreen(at + Point(1, 0)).x - onScreen(at).x;
    ASSERT_GT(pointsPerUnit, 0);
    std::vector<engine::Node*> before;
    gatherPortalsNames(map, world(), before);
    struct PortalCase {
        const char* where;
        float inside;
        bool shows;
    };
    for (const PortalCase& test : {PortalCase{"its middle inside the edge", 30, true},
                                   PortalCase{"its middle just off the screen", -10, false}}) {
        SCOPED_TRACE(test.where);
        map.addPortalEffect(at + Point((screen.getMaxX() - test.inside - onScreen(at).x) / pointsPerUnit, 0),
                            "Goblin Meadow", "(Players may fight)", UtilExt::kTextRed);
        (void)passUntil([] { return false; }, 0.1f);
        const std::vector<engine::Node*> names = portalsNamesSince(map, world(), before);
        ASSERT_EQ(names.size(), 2U);
        for (const engine::Node* line : names) {
            EXPECT_EQ(line->isVisible(), test.shows);
            if (test.shows) {
                EXPECT_LE(decorations::inkOnScreen(*line).getMaxX(), screen.getMaxX() + 0.5f);
            }
        }
        names.front()->getParent()->removeFromParent();
    }

    // The hero's own name too, where the camera is held still and he walks to the top of the screen.
    world().setAutoCamera(false);
    const engine::Node* heros = hero().getChildByTag(Unit::kNameTag);
    ASSERT_NE(heros, nullptr);
    const float heroHigh = decorations::inkOnScreen(*heros).size.height;
    standNameAt(&hero(), {screen.getMidX(), screen.getMaxY() - heroHigh / 4});
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(heros->isVisible());
    standNameAt(&hero(), {screen.getMidX(), screen.getMaxY() - heroHigh * 2});
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(heros->isVisible());
}

// An NPC's badge stands over his name and never costs him his name: where a window's edge, one of the HUD's pictures or
// the dark band of the banner that greets the player on a map cut the badge and leave the name below it clear, as the
// hero's panel cut the smith's badge in town, the badge alone gives way and the name still shows; once the badge is
// clear, it shows again.
TEST_F(FiguresOverNamesTest, ABadgeThatAWindowTheHudOrTheBannerCutsGivesWayAloneAndHisNameStays) {
    auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    ASSERT_NE(smith, nullptr);
    const Point spot = hero().getPosition() + Point(250, 0);
    const auto [name, badge, shown] = standWithHisBadge(*smith, spot);
    ASSERT_TRUE(shown && name->isVisible() && badge->isVisible());
    const engine::Node& mark = *shown;
    ASSERT_GT(decorations::boxOnScreen(mark).getMidY(), decorations::inkOnScreen(*name).getMaxY());
    // Moves the smith so that the middle of his badge lies at that point of the screen.
    const auto standBadgeAt = [&](Point screen) {
        const engine::Node* layer = world().getGameMap()->getMap()->getCurrentLayer();
        const Point offset = decorations::boxOnScreen(mark).center() - onScreen(smith->getPosition());
        place(smith, layer->convertToNodeSpace(screen - offset));
    };

    struct Case {
        const char* what;
        /// Shows what cuts the badge and stands the smith under its lower edge; where that edge lies.
        std::function<engine::Rect()> cut;
        std::function<void()> clear;
    };
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* icon = nullptr;
    const Case cases[] = {
        {"a window's edge",
         [&] {
             // Its lower edge across the middle of the badge.
             const engine::Rect box = decorations::boxOnScreen(mark);
             backdrop = openBackdrop({box.size.width + 40, box.size.height * 4}, {box.getMinX() - 20, box.getMidY()});
             return backdrop ? decorations::boxOnScreen(*backdrop) : engine::Rect();
         },
         [&] { backdrop->getParent()->removeFromParent(); }},
        {"a picture of the HUD",
         [&] {
             // Where the HUD shows an icon of its own, right of the hero.
             icon = engine::Sprite::create("fonts/13.png");
             icon->setAnchorPoint({0, 0});
             MainUI::current()->addChild(icon);
             const engine::Rect box = decorations::boxOnScreen(*icon);
             const Point at = onScreen(spot) + Point(0, 150);
             icon->setPosition(icon->getPosition() + icon->getParent()->convertToNodeSpace(at - box.origin) -
                               icon->getParent()->convertToNodeSpace({}));
             const engine::Rect placed = decorations::boxOnScreen(*icon);
             standBadgeAt({placed.getMidX(), placed.getMinY()});
             return placed;
         },
         [&] { icon->removeFromParent(); }},
        {"the banner's dark band",
         [&] {
             // The band reaches below the banner's words, and its lower edge cuts the badge beside them.
             (void)showTheBanner("");
             const auto* banner = dynamic_cast<const PassMapPrompt*>(node("PassMapPrompt"));
             const engine::Rect band = banner ? banner->bandOnScreen().area : engine::Rect();
             standBadgeAt({band.getMinX() + 20, band.getMinY()});
             return band;
         },
         // Where the smith stood, the band may lie on his name: the banner goes.
         [&] {
             place(smith, spot);
             if (engine::Node* banner = node("PassMapPrompt")) {
                 banner->removeFromParent();
             }
         }},
    };
    for (const Case& test : cases) {
        const engine::Rect edge = test.cut();
        ASSERT_GT(edge.size.width * edge.size.height, 0) << test.what;
        (void)passUntil([] { return false; }, 0.2f);
        const engine::Rect box = decorations::boxOnScreen(mark);
        const engine::Rect ink = decorations::inkOnScreen(*name);
        ASSERT_LT(edge.getMinY(), box.getMaxY()) << test.what;
        ASSERT_GT(edge.getMinY(), box.getMinY()) << test.what;
        ASSERT_GT(edge.getMinY(), ink.getMaxY()) << test.what;
        EXPECT_FALSE(badge->isVisible()) << test.what;
        EXPECT_TRUE(name->isVisible()) << test.what;

        test.clear();
        (void)passUntil([] { return false; }, 0.2f);
        EXPECT_TRUE(badge->isVisible()) << test.what;
        EXPECT_TRUE(name->isVisible()) << test.what;
    }
}

// Whatever a unit wears over its head, found in the world's tree rather than listed by kind, is a line of words or
// stands with the names, and so gives way as they do: where a window's lower edge cuts it alone, it gives way alone
// and the words under it stay, and it shows again once the window has gone. The smith's badge with his quest mark, a
// boss's bar, an enemy player's arrow and the count of his kills.
TEST_F(FiguresOverNamesTest, EveryDecorationOverAHeadStandsWithTheNamesAndGivesWayAloneUnderAWindowsEdge) {
    auto* smith = spawn<Npc>({.id = kSmith, .tile = {12, 14}, .name = "Smith Brandt"});
    auto* boss = spawn<Monster>({.id = kGoblin, .tile = {16, 14}, .name = "Goblin King", .hostile = true});
    auto* rival = spawn<Player>({.id = kStranger, .tile = {20, 14}, .name = "Rook", .hostile = true});
    ASSERT_TRUE(smith && boss && rival);
    smith->setFunctionFlag(2 | 1 << 25);
    boss->setTemplateType(3);
    boss->setMaxHP(100);
    boss->setHP(100);
    boss->showHP();
    ASSERT_TRUE(passUntil([&] { return !rival->getRoleShow()->getDelayLoad(); }));
    rival->setIsFriendEmemy(true);
    rival->refreshHeadKillingCount(7, false);
    rival->setShowName(true);
    engine::Node* bar = boss->getChildByTag(Unit::kTitleTag);
    ASSERT_NE(bar, nullptr);
    bar->setVisible(true);

    // Each in his turn where nothing covers him.
    const Point spot = hero().getPosition() + Point(250, 0);
    std::vector<int> worn;
    for (Unit* unit : std::initializer_list<Unit*>{smith, boss, rival}) {
        const std::string who = std::to_string(unit->getUnitId());
        const Point home = unit->getPosition();
        place(unit, spot);
        (void)passUntil([] { return false; }, 0.2f);
        const engine::Rect figure = decorations::figureOnScreen(*unit);
        ASSERT_GT(figure.size.height, 0) << who;
        std::vector<engine::Node*> decorations;
        for (engine::Node* child : unit->getChildren()) {
            const engine::Rect box = decorations::pictureOnScreen(*child);
            if (child->isVisible() && box.size.width * box.size.height > 0 && box.getMidY() > figure.getMaxY() &&
                decorations::inkOnScreen(*child).size.width <= 0) {
                EXPECT_TRUE(decorations::standsWithTheNames(*child))
                    << "the tag " << child->getTag() << " over " << who << ", a " << typeid(*child).name();
                decorations.push_back(child);
                worn.push_back(child->getTag());
            }
        }
        for (engine::Node* decoration : decorations) {
            const std::string what = who + ", tag " + std::to_string(decoration->getTag());
            const engine::Rect box = decorations::pictureOnScreen(*decoration);
            // The words over him that lie wholly below it, which the window's edge leaves clear.
            std::vector<const engine::Node*> below;
            for (const engine::Node* child : unit->getChildren()) {
                const engine::Rect ink = decorations::inkOnScreen(*child);
                if (child->isVisible() && ink.size.width > 0 && ink.getMaxY() < box.getMidY() - 2) {
                    below.push_back(child);
                }
            }
            engine::Sprite* backdrop =
                openBackdrop({box.size.width + 40, box.size.height * 4}, {box.getMinX() - 20, box.getMidY()});
            ASSERT_NE(backdrop, nullptr) << what;
            (void)passUntil([] { return false; }, 0.2f);
            EXPECT_FALSE(decoration->isVisible()) << what;
            for (const engine::Node* words : below) {
                EXPECT_TRUE(words->isVisible()) << what;
            }
            backdrop->getParent()->removeFromParent();
            (void)passUntil([] { return false; }, 0.2f);
            EXPECT_TRUE(decoration->isVisible()) << what;
        }
        place(unit, home);
    }
    // The badge, the bar, the arrow and the count.
    EXPECT_EQ(worn, (std::vector<int>{Npc::kIconTag, Unit::kTitleTag, Player::kEnemyArrowTag, Player::kKillCountTag}));
}

// The band that the overlay's warning paints under its words lies in front of the world as a window does: the quest
// mark "!" of Trader Isolde, whose upper half the band covers to the left of the words, gives way alone, and her name
// below the band still shows, until the warning has gone.
TEST_F(FiguresOverNamesTest, ABadgeThatTheBandOfTheOverlaysWarningCutsGivesWayAlone) {
    auto* trader = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Trader Isolde"});
    ASSERT_NE(trader, nullptr);
    trader->setFunctionFlag(2 | 1 << 25);
    TopMessage* overlay = TopMessage::getInstance();
    overlay->setXMLWarning(R"(<a color="ffffa000" size="20">The warden wakes</a>)");
    (void)passUntil([] { return false; }, 0.1f);
    const auto* line = firstShown<TextShow>(*overlay);
    ASSERT_NE(line, nullptr);
    const engine::Rect band = decorations::backingOnScreen(*line);
    const engine::Rect words = decorations::inkOnScreen(*line);
    ASSERT_GT(words.getMinX() - band.getMinX(), 60);
    const engine::Node* name = trader->getChildByTag(Unit::kNameTag);
    const engine::Node* badge = trader->getChildByTag(Npc::kIconTag);
    ASSERT_TRUE(name && badge && !badge->getChildren().empty());
    const engine::Node& mark = *badge->getChildren().front();
    // The mark's middle on the band's lower edge, left of the words.
    const engine::Node* layer = world().getGameMap()->getMap()->getCurrentLayer();
    const Point offset = decorations::boxOnScreen(mark).center() - onScreen(trader->getPosition());
    place(trader, layer->convertToNodeSpace(Point(band.getMinX() + 30, band.getMinY()) - offset));
    (void)passUntil([] { return false; }, 0.2f);
    const engine::Rect ink = decorations::inkOnScreen(*name);
    ASSERT_FALSE(decorations::textsMeet(ink, band));
    ASSERT_FALSE(decorations::textsMeet(decorations::boxOnScreen(mark), words));
    EXPECT_FALSE(badge->isVisible());
    EXPECT_TRUE(name->isVisible());

    overlay->closeWarning("");
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_TRUE(name->isVisible());
}

// Where a lesser name would lie on an NPC's badge, it gives way to the badge as to his name: a stroller's over the
// smith's badge is hidden, and the smith's name and badge show.
TEST_F(FiguresOverNamesTest, ANameThatWouldLieOnAnNpcsBadgeGivesWayToIt) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    const auto [name, badge, shown] = standWithHisBadge(*smith, hero().getPosition() + Point(250, 0));
    ASSERT_NE(shown, nullptr);
    const engine::Rect mark = decorations::boxOnScreen(*shown);

    const engine::Node* other = standNameAt(cass, mark.center());
    ASSERT_NE(other, nullptr);
    (void)passUntil([] { return false; }, 0.2f);
    ASSERT_TRUE(decorations::textsMeet(decorations::inkOnScreen(*other),
                                       decorations::boxOnScreen(*badge->getChildren().front())));
    ASSERT_FALSE(decorations::textsMeet(decorations::inkOnScreen(*other), decorations::inkOnScreen(*name)));
    EXPECT_FALSE(other->isVisible());
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(badge->isVisible());

    place(cass, hero().getPosition() + Point(-250, 0));
    (void)passUntil([] { return false; }, 0.2f);
    EXPECT_TRUE(other->isVisible());
}

// A boss's health bar, over his name in a title's place, goes with his name where the edge of a window cuts the name,
// and comes back with it once the window has closed.
TEST_F(FiguresOverNamesTest, ABosssHealthBarGivesWayWithHisNameUnderTheEdgeOfADialog) {
    auto* boss = spawn<Monster>({.id = kGoblin, .tile = {30, 20}, .name = "Goblin King", .hostile = true});
    ASSERT_NE(boss, nullptr);
    boss->setTemplateType(3);
    boss->setMaxHP(100);
    boss->setHP(100);
    boss->showHP();
    engine::Node* bar = boss->getChildByTag(Unit::kTitleTag);
    ASSERT_NE(bar, nullptr);
    bar->setVisible(true);
    place(boss, hero().getPosition() + Point(250, 0));
    (void)passUntil([] { return false; }, 0.2f);
    const engine::Node* name = boss->getChildByTag(Unit::kNameTag);
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isVisible());
    ASSERT_TRUE(bar->isVisible());

    const ui::UEPCanvas* frame = openAFriendsInvitation();
    ASSERT_NE(frame, nullptr);
    const engine::Rect box = decorations::boxOnScreen(*frame);
    ASSERT_EQ(standNameAt(boss, {box.getMidX(), box.getMaxY()}), name);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_FALSE(bar->isVisible());

    TopLayer::getInstance()->getPopUp()->doClose();
    (void)passUntil([] { return false; }, 1);
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(bar->isVisible());
}

// The rows of a window's list that its view has scrolled away are not drawn and hide no name: Cass's, where the
// second row would stand below the view, shows, and the smith's, under the row in view, gives way until the list
// draws no rows at all.
TEST_F(FiguresOverNamesTest, ARowThatItsListHasScrolledOutOfViewHidesNoName) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    auto* view = engine::make<vl::UIScrollView>(300, 60);
    view->setEnableScrollH(false);
    std::vector<const engine::Node*> rows;
    for (int row = 0; row < 2; ++row) {
        auto* part = engine::make<vl_uiedit::UEComponent>();
        part->setContentSize({300, 60});
        part->setPosition({0, 60.0f * static_cast<float>(row)});
        engine::Sprite* picture = plainPicture({300, 60});
        ASSERT_NE(picture, nullptr);
        part->addChild(picture);
        view->addComponent(part);
        rows.push_back(picture);
    }
    openWindow(view);
    // The view right of the hero, well above his head.
    const engine::Rect before = decorations::boxOnScreen(*view);
    moveWindow(*view, onScreen(hero().getPosition()) + Point(260, 160) - before.center());
    (void)passUntil([] { return false; }, 0.1f);
    const engine::Rect clip = decorations::boxOnScreen(*view);
    const engine::Rect inView = decorations::boxOnScreen(*rows[0]);
    const engine::Rect scrolledAway = decorations::boxOnScreen(*rows[1]);
    ASSERT_TRUE(decorations::textsMeet(inView, clip));
    ASSERT_FALSE(decorations::textsMeet(scrolledAway, clip));

    const engine::Node* name = standNameAt(smith, inView.center());
    const engine::Node* other = standNameAt(cass, scrolledAway.center());
    ASSERT_TRUE(name && other);
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(decorations::textsMeet(decorations::inkOnScreen(*other), scrolledAway));
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(other->isVisible());

    // A list told to draw none of its rows draws none, the one in view too, and so hides no name.
    view->setDrawChildren(false);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(other->isVisible());
}

// The figures of hits rise from the heads of those who fight, across the names of those beside them, as in a duel: one
// that lies across the smith's name is drawn faint under it from the frame that it comes in, so that the name reads
// through the fight, and whole again once he has stepped away; one clear of every name is drawn whole.
TEST_F(FiguresOverNamesTest, AFigureOfAHitIsDrawnFaintWhileItLiesAcrossANameThatShows) {
    const auto [smith, spot] = smithBesideTheHero();
    ASSERT_NE(smith, nullptr);
    const engine::Node* name = smith->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && name->isVisible());
    const NumEffectShow* across = hit(spot - Point(0, 100));
    ASSERT_NE(across, nullptr);
    const NumEffectShow* clear = hit(spot - Point(-300, 100));
    ASSERT_TRUE(clear && clear != across);
    ASSERT_EQ(standNameAt(smith, areaOf(*across).center()), name);
    (void)passUntil([] { return false; }, 0.03f);
    ASSERT_TRUE(decorations::textsMeet(areaOf(*across), decorations::inkOnScreen(*name)));
    ASSERT_FALSE(decorations::textsMeet(areaOf(*clear), decorations::inkOnScreen(*name)));
    EXPECT_TRUE(name->isVisible());
    EXPECT_LT(opacityOf(*across), 100);
    EXPECT_EQ(opacityOf(*clear), 255);

    place(smith, spot + Point(0, 300));
    (void)passUntil([] { return false; }, 0.03f);
    EXPECT_EQ(opacityOf(*across), 255);

    // A blow that comes after the world has weighed its texts for the frame, as one that the server reports does, is
    // drawn faint in the very frame that it comes in, not whole over the name until the next. The first place is
    // handed out again once the others have gone, so the name is made to stand where the next blow lands.
    (void)passUntil([] { return false; }, 1);
    const NumEffectShow* first = hit(spot - Point(0, 100));
    ASSERT_NE(first, nullptr);
    const engine::Rect landing = areaOf(*first);
    (void)passUntil([] { return false; }, 1);
    ASSERT_EQ(standNameAt(smith, landing.center()), name);
    const NumEffectShow* born = hit(spot - Point(0, 100));
    ASSERT_NE(born, nullptr);
    ASSERT_TRUE(decorations::textsMeet(areaOf(*born), decorations::inkOnScreen(*name)));
    // That frame's drawing, with no weighing of the names before it.
    world().visit();
    EXPECT_LT(opacityOf(*born), 100);
}

// The figures of hits are weighed against the names as the frame draws them, not as the world last weighed them: one
// that comes after the smith's name was hidden is whole over the place where it stood, and is faint again from the
// moment that the name shows there again, before the world weighs its names once more, and so as the frame is drawn.
// With no hero the world still weighs them.
TEST_F(FiguresOverNamesTest, AFigureOfAHitIsWeighedAgainstTheNamesAsTheFrameDrawsThem) {
    const auto [smith, spot] = smithBesideTheHero();
    ASSERT_NE(smith, nullptr);
    auto* name = smith->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && name->isVisible());
    const NumEffectShow* first = hit(spot - Point(0, 100));
    ASSERT_NE(first, nullptr);
    const engine::Rect landing = areaOf(*first);
    (void)passUntil([] { return false; }, 1);
    ASSERT_EQ(standNameAt(smith, landing.center()), name);

    name->setVisible(false);
    const NumEffectShow* born = hit(spot - Point(0, 100));
    ASSERT_NE(born, nullptr);
    ASSERT_TRUE(decorations::textsMeet(areaOf(*born), decorations::inkOnScreen(*name)));
    EXPECT_EQ(opacityOf(*born), 255);
    name->setVisible(true);
    world().visit();
    EXPECT_LT(opacityOf(*born), 100);
    name->setVisible(false);
    world().visit();
    EXPECT_EQ(opacityOf(*born), 255);

    name->setVisible(true);
    (void)passUntil([] { return false; }, 0.03f);
    ASSERT_LT(opacityOf(*born), 100);
    const engine::Ref<User> kept = world().user;
    world().user = nullptr;
    name->setVisible(false);
    world().keepTextsClear(0.03f);
    world().user = kept;
    EXPECT_EQ(opacityOf(*born), 255);
}

// A figure that begins to fade while it lies across a name fades as faint, and once the name has gone from under it,
// it shows as much as its fading leaves, as one clear of every name does; both fade to nothing.
TEST_F(FiguresOverNamesTest, AFigureOfAHitThatFadesFaintShowsAsMuchAsItsFadingLeavesOnceClear) {
    const auto [smith, spot] = smithBesideTheHero();
    ASSERT_NE(smith, nullptr);
    const engine::Node* name = smith->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(name && name->isVisible());
    const engine::Ref<const NumEffectShow> across(hit(spot - Point(0, 100)));
    const engine::Ref<const NumEffectShow> clear(hit(spot - Point(-300, 100)));
    ASSERT_TRUE(across && clear && across != clear);
    // A blow's figure rises for 0.3 s and fades for the next 0.3 s.
    (void)passUntil([] { return false; }, 0.35f);
    ASSERT_EQ(standNameAt(smith, areaOf(*across).center()), name);
    ASSERT_TRUE(decorations::textsMeet(areaOf(*across), decorations::inkOnScreen(*name)));
    ASSERT_FALSE(decorations::textsMeet(areaOf(*clear), decorations::inkOnScreen(*name)));
    ASSERT_GT(opacityOf(*clear), 20);
    ASSERT_LT(opacityOf(*clear), 250);
    EXPECT_NEAR(opacityOf(*across), opacityOf(*clear) * NumEffectShow::kFaintShare, 2);

    place(smith, spot + Point(0, 300));
    (void)passUntil([] { return false; }, 0.03f);
    ASSERT_GT(opacityOf(*clear), 10);
    EXPECT_NEAR(opacityOf(*across), opacityOf(*clear), 2);
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_EQ(across->getParent(), nullptr);
    EXPECT_EQ(clear->getParent(), nullptr);
}

// The figures of hits are weighed against the names in every frame and for every blow, among a crowd whose names and
// figures are many: in room kept from one weighing to the next, so that it allocates nothing once the room has grown.
TEST_F(FiguresOverNamesTest, WeighingTheFiguresOfHitsAmongACrowdAllocatesNothing) {
#if !__has_feature(address_sanitizer)
    GTEST_SKIP() << "Allocations are counted through the address sanitizer's allocator, which this build has not.";
#endif
    std::vector<Unit*> crowd;
    for (uint16_t index = 0; index < 40; ++index) {
        const uint64_t id = index % 2 ? entity(1, 100 + index) : entity(3, 900 + index);
        crowd.push_back(spawn({.id = id,
                               .tile = {static_cast<uint16_t>(24 + index % 10), static_cast<uint16_t>(16 + index / 10)},
                               .name = "Rook " + std::to_string(index)}));
        ASSERT_NE(crowd.back(), nullptr) << index;
    }
    (void)passUntil([] { return false; }, 0.2f);
    for (const Unit* unit : crowd) {
        for (int blow = 0; blow < 2; ++blow) {
            ASSERT_NE(hit(unit->getPosition() - Point(0, 100 + 30 * blow)), nullptr);
        }
    }
    ASSERT_GE(rig::everyShown<NumEffectShow>(world()).size(), 80U);
    world().visit();
    ASSERT_TRUE(std::ranges::any_of(rig::everyShown<NumEffectShow>(world()),
                                    [](const NumEffectShow* figure) { return figure->isDrawnFaint(); }));
    GameWorld::FiguresRoom room;
    GameWorld::drawFiguresFaintAcrossNames(world(), room);
    int fewest = std::numeric_limits<int>::max();
    for (int weighing = 0; weighing < 3; ++weighing) {
        fewest = std::min(fewest, rig::allocationsOf([&] { GameWorld::drawFiguresFaintAcrossNames(world(), room); }));
    }
    EXPECT_EQ(fewest, 0);
}

/// Notes where the picture that holds it is drawn, in the frame that draws it: a carousel moves and grows its rows for
/// their drawing alone.
struct DrawnBox : engine::Node {
    engine::Rect box;
    void draw() override { box = decorations::boxOnScreen(*getParent()); }
};

// A carousel draws the row that enters its page larger and moved, for that drawing alone: the names give way to the
// row where it is drawn, not where it stands. The smith's name where a row is drawn but does not stand gives way, and
// Cass's where it stands but is not drawn shows.
TEST_F(FiguresOverNamesTest, ACarouselsRowHidesTheNamesWhereItIsDrawnNotWhereItStands) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    // Its page lies right of two rows, which it draws a row's width to the left, the first out of its view; the row
    // that fills its page it draws twice as large, below the others.
    ui::UIScrollViewExt* view = ui::UIScrollViewExt::create(400, 120);
    view->setEnableScrollV(false);
    view->setViewPortAlignPage(true);
    view->setPageViewRect({160, 0, 80, 60}, 2);
    struct Row {
        const engine::Node* picture;
        DrawnBox* drawn;
    };
    std::vector<Row> rows;
    for (const float high : {60.0f, 20.0f, 60.0f, 60.0f, 60.0f}) {
        auto* part = engine::make<vl_uiedit::UEComponent>();
        part->setContentSize({80, high});
        part->setPosition({80.0f * static_cast<float>(rows.size()), 0});
        engine::Sprite* picture = plainPicture({80, high});
        ASSERT_NE(picture, nullptr);
        auto* drawn = engine::make<DrawnBox>();
        picture->addChild(drawn);
        part->addChild(picture);
        view->addComponent(part);
        rows.push_back({picture, drawn});
    }
    openWindow(view);
    const engine::Rect before = decorations::boxOnScreen(*view);
    moveWindow(*view, onScreen(hero().getPosition()) + Point(200, 180) - before.center());
    frames(1);
    const engine::Rect clip = decorations::boxOnScreen(*view);
    const auto standsThere = [&](Point at) {
        return std::ranges::any_of(rows, [&](const Row& row) {
            return clip.containsPoint(at) && decorations::boxOnScreen(*row.picture).containsPoint(at);
        });
    };
    const auto drawnThere = [&](Point at) {
        return std::ranges::any_of(
            rows, [&](const Row& row) { return clip.containsPoint(at) && row.drawn->box.containsPoint(at); });
    };
    // The middle of a box of that size within the view where each of its points is drawn and none stands, or the
    // other way round.
    const auto findWhere = [&](engine::Size size, bool drawn) -> std::optional<Point> {
        for (float y = clip.getMinY(); y + size.height <= clip.getMaxY(); y += 4) {
            for (float x = clip.getMinX(); x + size.width <= clip.getMaxX(); x += 4) {
                bool all = true;
                for (float dy = 0; dy <= size.height && all; dy += size.height / 4) {
                    for (float dx = 0; dx <= size.width && all; dx += size.width / 8) {
                        const Point at{x + dx, y + dy};
                        all = drawnThere(at) == drawn && standsThere(at) == !drawn;
                    }
                }
                if (all) {
                    return Point(x + size.width / 2, y + size.height / 2);
                }
            }
        }
        return std::nullopt;
    };
    const auto margin = [](const engine::Node* name) {
        const engine::Size size = decorations::inkOnScreen(*name).size;
        return engine::Size(size.width + 8, size.height + 8);
    };
    const std::optional<Point> onlyDrawn = findWhere(margin(smith->getChildByTag(Unit::kNameTag)), true);
    const std::optional<Point> onlyStanding = findWhere(margin(cass->getChildByTag(Unit::kNameTag)), false);
    ASSERT_TRUE(onlyDrawn && onlyStanding);
    const engine::Node* name = standNameAt(smith, *onlyDrawn);
    const engine::Node* other = standNameAt(cass, *onlyStanding);
    ASSERT_TRUE(name && other);
    frames(1);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(other->isVisible());
}

// The top layer's dialogs lie in front of the world as the windows do: a name that the edge of a friend's invitation
// cuts gives way whole, one clear of it still shows, and so does the hero's own name, by the same rule.
TEST_F(FiguresOverNamesTest, ANameThatTheEdgeOfADialogOfTheTopLayerCutsGivesWayWhole) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    const ui::UEPCanvas* frame = openAFriendsInvitation();
    ASSERT_NE(frame, nullptr);
    const engine::Rect box = decorations::boxOnScreen(*frame);
    ASSERT_GT(box.size.width * box.size.height, 0);

    const engine::Node* name = standNameAt(smith, {box.getMidX(), box.getMaxY()});
    const engine::Node* other = standNameAt(cass, {box.getMidX(), box.getMaxY() + 120});
    ASSERT_TRUE(name && other);
    (void)passUntil([] { return false; }, 0.1f);
    const engine::Rect ink = decorations::inkOnScreen(*name);
    ASSERT_LT(ink.getMinY(), box.getMaxY());
    ASSERT_GT(ink.getMaxY(), box.getMaxY());
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(other->isVisible());
    // The hero's own name keeps the same rule: he stands in the middle of the screen, under the dialog's frame.
    const engine::Node* own = hero().getChildByTag(Unit::kNameTag);
    ASSERT_NE(own, nullptr);
    ASSERT_TRUE(decorations::textsMeet(decorations::inkOnScreen(*own), box));
    EXPECT_FALSE(own->isVisible());

    TopLayer::getInstance()->getPopUp()->doClose();
    (void)passUntil([] { return false; }, 1);
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(own->isVisible());
}

// The overlay's line of warning lies in front of the world too: a name that its words and backing cut in part, as the
// "T" of "Trader Isolde" under the warning that the server does not answer, gives way whole until the line has gone.
// The overlay's cover that only catches touches while it waits, over the whole screen, hides no name.
TEST_F(FiguresOverNamesTest, ANameThatTheOverlaysWarningCutsGivesWayWholeAndItsCoverHidesNone) {
    auto* trader = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Trader Isolde"});
    ASSERT_NE(trader, nullptr);
    TopMessage* overlay = TopMessage::getInstance();
    overlay->setNetWaiting(TopMessage::kNoReply, true, false, nullptr, 60);
    (void)passUntil([] { return false; }, 0.5f);
    ASSERT_TRUE(overlay->getIsNetWaitting());
    const engine::Node* name = standNameAt(trader, onScreen(hero().getPosition()) + Point(260, 0));
    ASSERT_NE(name, nullptr);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
    overlay->closeNetWaiting();

    const std::string warning = "The server does not answer.";
    overlay->setWarning(warning, 0xFF0000, 2);
    (void)passUntil([] { return false; }, 0.1f);
    // The line's backing, on which its words lie.
    const auto* line = firstShown<ui::UEPCanvas>(*overlay);
    ASSERT_NE(line, nullptr);
    const engine::Rect words = decorations::boxOnScreen(*line);
    ASSERT_GT(words.size.width, 0);
    // The name's first letter on the line's first word.
    const engine::Rect before = decorations::inkOnScreen(*name);
    name = standNameAt(trader, {words.getMinX() - before.size.width / 2 + 6, words.getMidY()});
    const engine::Rect ink = decorations::inkOnScreen(*name);
    ASSERT_LT(ink.getMinX(), words.getMinX());
    ASSERT_GT(ink.getMaxX(), words.getMinX());
    EXPECT_FALSE(name->isVisible());

    overlay->withdrawWarning(warning);
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(name->isVisible());
}

// The NPC's talk screen, as the player meets it: the smith's name across the top edge of its backdrop gives way whole,
// Cass's above it still shows, and so does the hero's, the one whom the player watches, as his own rule has it.
TEST_F(FiguresOverNamesTest, OnTheTalkScreenANameThatItsEdgeCutsGivesWayAndOneClearOfItShows) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    auto* talk = NpcMenu::createNpcMenu(kSmith, 0, "Smith Brandt");
    openWindow(talk);
    server.expect(0x3606, Wire().u64(kSmith));
    server.reply(0x3607, Wire().str("Fresh wares!").u16(0));
    (void)passUntil([] { return false; }, 0.5f);
    const auto* backdrop = firstShown<engine::Sprite>(*talk);
    ASSERT_NE(backdrop, nullptr);
    const engine::Rect box = decorations::boxOnScreen(*backdrop);
    ASSERT_GT(box.size.width * box.size.height, 0);

    const engine::Node* name = standNameAt(smith, {box.getMidX() - 150, box.getMaxY()});
    const engine::Node* other = standNameAt(cass, {box.getMidX() + 150, box.getMaxY() + 60});
    ASSERT_TRUE(name && other);
    (void)passUntil([] { return false; }, 0.1f);
    const engine::Rect ink = decorations::inkOnScreen(*name);
    ASSERT_LT(ink.getMinY(), box.getMaxY());
    ASSERT_GT(ink.getMaxY(), box.getMaxY());
    ASSERT_GT(decorations::inkOnScreen(*other).getMinY(), box.getMaxY());
    EXPECT_FALSE(name->isVisible());
    EXPECT_TRUE(other->isVisible());
    const engine::Node* own = hero().getChildByTag(Unit::kNameTag);
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->isVisible());
}

// --- The screen's edge: a cut is a cut ---

// Whether the screen's edge cuts a text: any of it past an edge while some of it shows, however little, but for the
// rounding of a text that the world has set right at the edge.
TEST(TheScreensEdge, CutsATextThatAnyOfItOverrunsButNotOneSetRightAtItOrWhollyOff) {
    const engine::Rect screen(0, 0, 2400, 1080);
    struct Case {
        const char* where;
        engine::Rect ink;
        bool cut;
    };
    const Case cases[] = {
        {"well inside", {1000, 500, 120, 20}, false},
        {"its right end at the right edge", {2280, 500, 120, 20}, false},
        {"its right end at the edge but for rounding", {2280.001f, 500, 120, 20}, false},
        {"a point past the right edge", {2281, 500, 120, 20}, true},
        {"a point past the left edge", {-1, 500, 120, 20}, true},
        {"a point past the top edge", {1000, 1061, 120, 20}, true},
        {"a point past the bottom edge", {1000, -1, 120, 20}, true},
        {"half past the right edge", {2340, 500, 120, 20}, true},
        {"all but a point past the left edge", {-119, 500, 120, 20}, true},
        {"wholly off the screen", {2400, 500, 120, 20}, false},
        {"wholly off but for rounding", {-119.999f, 500, 120, 20}, false},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(GameWorld::isCutByTheScreen(test.ink, screen), test.cut) << test.where;
    }
}

// Every line over a unit of the world, found in the world's tree rather than listed by kind, gives way whole where the
// screen's edge cuts a point of it, with the other lines over the same unit, and shows again a point inside: an NPC's
// name, a monster's, a player's name, title and guild, a robot's, a material's, a mercenary's plate; and each of the
// hero's lines, his name and the tip of his walk, which give way each alone: the portrait names him.
TEST_F(FiguresOverNamesTest, EveryLineOverAUnitThatTheScreensEdgeCutsByAPointGivesWayWithTheOthersOverIt) {
    const auto [goblin, cass, material, rook, bran] = spawnOneOfEveryKind();
    // A pet is given no name of its own to show, but stands among them: were it given one, the walk would find it.
    auto* pip = spawn<Pet>({.id = kPip, .tile = {32, 14}, .name = "Pip"});
    ASSERT_TRUE(goblin && cass && material && rook && pip && bran);
    ASSERT_TRUE(passUntil([&] { return !pip->getDelayLoad(); }));
    pip->setShowName(true);
    world().setAutoCamera(false);
    (void)passUntil([] { return false; }, 0.1f);

    std::vector<TextOverAUnit> texts;
    gatherTextsOverUnits(world(), nullptr, texts);
    const auto linesOf = [&](const Unit* unit) {
        std::vector<engine::Node*> lines;
        for (const TextOverAUnit& shown : texts) {
            if (shown.unit == unit) {
                lines.push_back(shown.text);
            }
        }
        return lines;
    };
    for (const Unit* unit :
         std::initializer_list<const Unit*>{world().getSpFromId(kSmith), goblin, material, rook, bran}) {
        EXPECT_GE(linesOf(unit).size(), 1U) << typeid(*unit).name();
    }
    EXPECT_EQ(linesOf(cass).size(), 3U);
    EXPECT_EQ(linesOf(&hero()).size(), 2U);

    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const Point middle(screen.getMidX(), screen.getMidY() + 100);
    const float pointsPerUnit = onScreen(Point(0, 0)).y - onScreen(Point(0, 1)).y;
    ASSERT_GT(pointsPerUnit, 0);
    // Moves the unit so that the point of the screen that it draws at `from` is drawn at `to`.
    const auto shift = [&](Unit* unit, Point from, Point to) {
        place(unit, unit->getPosition() + Point((to.x - from.x) / pointsPerUnit, (from.y - to.y) / pointsPerUnit));
        (void)passUntil([] { return false; }, 0.1f);
    };
    struct Edge {
        const char* which;
        /// Where the line's own edge next to it stands on the screen, from where the screen's does.
        Point (*to)(const engine::Rect& ink, const engine::Rect& screen, float by);
    };
    const Edge edges[] = {
        {"the right edge", [](const engine::Rect& ink, const engine::Rect& screen,
                              float by) { return Point(screen.getMaxX() + by - ink.size.width / 2, ink.getMidY()); }},
        {"the top edge", [](const engine::Rect& ink, const engine::Rect& screen,
                            float by) { return Point(ink.getMidX(), screen.getMaxY() + by - ink.size.height / 2); }},
    };
    const auto inkOf = [](const std::vector<engine::Node*>& lines) {
        engine::Rect all;
        for (const engine::Node* each : lines) {
            decorations::widen(all, decorations::inkOnScreen(*each));
        }
        return all;
    };
    std::vector<Unit*> holders;
    for (const TextOverAUnit& shown : texts) {
        if (std::ranges::find(holders, shown.unit) == holders.end()) {
            holders.push_back(shown.unit);
        }
    }
    for (Unit* holder : holders) {
        const std::vector<engine::Node*> lines = linesOf(holder);
        const Point home = holder->getPosition();
        for (const engine::Node* line : lines) {
            for (const Edge& edge : edges) {
                SCOPED_TRACE(std::string(typeid(*holder).name()) + ", line " + std::to_string(line->getTag()) + ", " +
                             edge.which);
                shift(holder, decorations::inkOnScreen(*line).center(), middle);
                // All of them a point inside, they show.
                const engine::Rect all = inkOf(lines);
                shift(holder, all.center(), edge.to(all, screen, -1));
                for (const engine::Node* each : lines) {
                    EXPECT_TRUE(each->isVisible()) << "with line " << each->getTag();
                }
                shift(holder, decorations::inkOnScreen(*line).center(),
                      edge.to(decorations::inkOnScreen(*line), screen, 1));
                EXPECT_FALSE(line->isVisible());
                if (holder != &hero()) {
                    for (const engine::Node* other : lines) {
                        EXPECT_FALSE(other->isVisible()) << "with line " << other->getTag();
                    }
                }
            }
        }
        place(holder, home);
    }
}

// A portal whose names would lie under one of the HUD's buttons, as the town's under the top row on a wide screen,
// moves them down just clear of it, still over the portal, and shows where it leads rather than wait, nameless, for the
// hero to walk nearer; the HUD's own caption under the button is cleared too.
TEST_F(FiguresOverNamesTest, APortalsNamesUnderAButtonOfTheHudMoveDownClearOfItAndShow) {
    const engine::Node* button = node("MainUIShortcutBar/bt8");
    ASSERT_NE(button, nullptr);
    const engine::Rect box = decorations::boxOnScreen(*button);
    GameMap& map = *world().getGameMap();
    std::vector<engine::Node*> before;
    gatherPortalsNames(map, world(), before);
    // Where the names stand on the screen from the portal's middle, as a portal clear of all shows them.
    const Point probe = hero().getPosition() + Point(250, 0);
    map.addPortalEffect(probe, "Goblin Meadow", "(Players may fight)", UtilExt::kTextRed);
    (void)passUntil([] { return false; }, 0.1f);
    std::vector<engine::Node*> names = portalsNamesSince(map, world(), before);
    ASSERT_EQ(names.size(), 2U);
    const engine::Rect probed = inkOnScreenOfAll(names);
    const Point offset = probed.center() - onScreen(probe);
    names.front()->getParent()->removeFromParent();

    // Across the button's middle, and clear of the button beside it below, which would leave no room over the portal.
    const engine::Node* beside = node("MainUIShortcutBar/bt10");
    ASSERT_NE(beside, nullptr);
    const float x = std::min(box.getMidX(), decorations::boxOnScreen(*beside).getMinX() - probed.size.width / 2 - 4);
    ASSERT_GT(x + probed.size.width / 2, box.getMinX());
    const engine::Node* layer = map.getMap()->getCurrentLayer();
    const Point at = layer->convertToNodeSpace(Point(x, box.getMidY()) - offset);
    map.addPortalEffect(at, "Goblin Meadow", "(Players may fight)", UtilExt::kTextRed);
    (void)passUntil([] { return false; }, 0.1f);
    names = portalsNamesSince(map, world(), before);
    ASSERT_EQ(names.size(), 2U);
    const engine::Rect shown = inkOnScreenOfAll(names);
    for (const engine::Node* name : names) {
        EXPECT_TRUE(name->isVisible());
    }
    EXPECT_FALSE(decorations::textsMeet(shown, box));
    EXPECT_LE(shown.getMaxY(), box.getMinY() + 2);
    EXPECT_GE(shown.getMinY(), onScreen(at).y);
}

// What a node of the HUD draws on the screen, with all that it holds.
engine::Rect drawnOnScreen(const engine::Node& node) {
    engine::Rect drawn;
    if (!node.isVisible()) {
        return drawn;
    }
    decorations::widen(drawn, decorations::boxOnScreen(node));
    for (const engine::Node* child : node.getChildren()) {
        decorations::widen(drawn, drawnOnScreen(*child));
    }
    return drawn;
}

// A name of the world keeps a clear gap from what the HUD's controls draw, as the hero's portrait with its level
// badge, where "Elder Maren" stood right under the badge and read as the portrait's caption, but not from a plain
// picture of the HUD, which hides only the names that it covers: the smith's name a point under the portrait gives
// way, and a point under a plain picture shows; a portal's names a point under the portrait move down clear of it by
// the gap, and a point under a plain picture stay where they are.
TEST_F(FiguresOverNamesTest, ANameKeepsAGapFromTheHudsControlsButNotFromItsPlainPictures) {
    auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    ASSERT_NE(smith, nullptr);
    world().setAutoCamera(false);
    const engine::Node* portrait = node("TouchHeroIcon/nk2");
    ASSERT_NE(portrait, nullptr);
    const engine::Rect control = drawnOnScreen(*portrait);
    // A plain picture as large, right of the portrait and its bars, where nothing else of the HUD stands.
    engine::Sprite* plain =
        hudPictureOver({control.getMaxX() + 230, control.getMinY(), control.size.width, control.size.height});
    ASSERT_NE(plain, nullptr);
    const engine::Rect picture = decorations::boxOnScreen(*plain);
    const engine::Node* smiths = smith->getChildByTag(Unit::kNameTag);
    ASSERT_NE(smiths, nullptr);
    const engine::Size name = decorations::inkOnScreen(*smiths).size;
    GameMap& map = *world().getGameMap();
    std::vector<engine::Node*> before;
    gatherPortalsNames(map, world(), before);
    // The portal's names, where a portal clear of all shows them from its middle, and the portal then added at `at` of
    // the map; the names and where they stand together.
    const auto portalAt = [&](Point at) {
        map.addPortalEffect(at, "Goblin Meadow", "(Players may fight)", UtilExt::kTextRed);
        (void)passUntil([] { return false; }, 0.1f);
        std::vector<engine::Node*> names = portalsNamesSince(map, world(), before);
        return std::pair(names, inkOnScreenOfAll(names));
    };
    const Point probe = hero().getPosition() + Point(250, 0);
    const auto [probed, probedBox] = portalAt(probe);
    ASSERT_EQ(probed.size(), 2U);
    const Point offset = probedBox.center() - onScreen(probe);
    probed.front()->getParent()->removeFromParent();
    const engine::Node* layer = map.getMap()->getCurrentLayer();
    // The least gap that a name keeps from a control: two texts are allowed a touch of two points.
    const float gap = worldtexts::kGapFromAControl - 2;

    struct Case {
        const char* what;
        engine::Rect over;
        bool aControl;
    };
    for (const Case test : {Case{"the hero's portrait", control, true}, Case{"a plain picture", picture, false}}) {
        SCOPED_TRACE(test.what);
        // The smith's name with its top a point under it, over its middle but whole on the screen.
        const float x = std::max(test.over.getMidX(), name.width / 2 + 4);
        standNameAt(smith, {x, test.over.getMinY() - 1 - name.height / 2});
        (void)passUntil([] { return false; }, 0.1f);
        ASSERT_NEAR(decorations::inkOnScreen(*smiths).getMaxY(), test.over.getMinY() - 1, 0.5f);
        EXPECT_EQ(smiths->isVisible(), !test.aControl);
        place(smith, Tile{10, 14}.centre());

        // The portal's names with their top a point under it.
        const Point top(std::max(test.over.getMidX(), probedBox.size.width / 2 + 4),
                        test.over.getMinY() - 1 - probedBox.size.height / 2);
        const auto [names, shown] = portalAt(layer->convertToNodeSpace(top - offset));
        ASSERT_EQ(names.size(), 2U);
        for (const engine::Node* each : names) {
            EXPECT_TRUE(each->isVisible());
        }
        if (test.aControl) {
            EXPECT_GE(test.over.getMinY() - shown.getMaxY(), gap - 0.01f);
        } else {
            EXPECT_NEAR(shown.getMaxY(), test.over.getMinY() - 1, 0.5f);
        }
        names.front()->getParent()->removeFromParent();
    }
    plain->removeFromParent();
}

// The hero who stands at a portal has its names moved clear of him: over his head where under his feet would take them
// off the portal, and then a line's height above his own lines, so that they read as the portal's and not as one more
// line of his, as they did right on his name.
TEST_F(FiguresOverNamesTest, APortalsNamesOverTheHeroWhoStandsAtItKeepALineClearOfHisName) {
    GameMap& map = *world().getGameMap();
    std::vector<engine::Node*> before;
    gatherPortalsNames(map, world(), before);
    const auto added = [&] {
        std::vector<engine::Node*> names = portalsNamesSince(map, world(), before);
        return std::pair(names, inkOnScreenOfAll(names));
    };
    std::vector<engine::Rect> lines;
    hero().headTextsOnScreen(lines);
    ASSERT_FALSE(lines.empty());
    engine::Rect his;
    for (const engine::Rect& line : lines) {
        decorations::widen(his, line);
    }
    // Where the names stand from the portal's middle, as a portal clear of all shows them; then a portal a little in
    // front of him, whose names would lie across his own.
    const Point probe = hero().getPosition() + Point(300, 0);
    map.addPortalEffect(probe, "Goblin Meadow", "(Players may fight)", UtilExt::kTextRed);
    (void)passUntil([] { return false; }, 0.1f);
    const auto [probed, probedBox] = added();
    ASSERT_EQ(probed.size(), 2U);
    const float rise = probedBox.getMinY() - onScreen(probe).y;
    probed.front()->getParent()->removeFromParent();
    const float pointsPerUnit = onScreen(probe).y - onScreen(probe + Point(0, 1)).y;
    const Point at =
        hero().getPosition() + Point(0, (rise - (his.getMidY() - onScreen(hero().getPosition()).y)) / pointsPerUnit);
    map.addPortalEffect(at, "Goblin Meadow", "(Players may fight)", UtilExt::kTextRed);
    (void)passUntil([] { return false; }, 0.1f);
    const auto [names, shown] = added();
    ASSERT_EQ(names.size(), 2U);
    ASSERT_GT(shown.getMinY(), his.getMidY());
    EXPECT_GE(shown.getMinY() - his.getMaxY(), shown.size.height / 2 - 2);
}

// --- Names side by side ---

// Two names side by side on a line read as one where the gap between them is narrower than their line is high, about
// three spaces, as "Ann" beside the hero's name in a dungeon read "Ann Arden": the one that the player needs less gives
// way, a passer-by's to the smith's, though their letters do not meet; a wider gap leaves both. Beside the hero,
// whose name stays, another player's moves up onto a line of its own above his, over her own head still, rather than
// be lost for as long as she stands by him; the hero's still gives way to an NPC's (the layout check's tests).
TEST_F(FiguresOverNamesTest, TwoNamesSideBySideThatWouldReadAsOneKeepTheOneNeededMore) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const Point middle(screen.getMidX(), screen.getMidY() + 150);
    struct Case {
        const char* what;
        Unit* stays;
        float gap;
        bool bothShow;
        bool movesUp = false;
        /// Cass stands over the one who stays, their names in a column, rather than beside him.
        bool over = false;
    };
    const Case cases[] = {
        {"Cass right beside the smith", smith, 3, false},
        {"Cass two spaces from the smith", smith, 9, false},
        {"Cass a line's height and more from the smith", smith, -1, true},
        // One just over the other reads as his title; half a line between them, at any size of the letters, does not.
        {"Cass just over the smith", smith, 3, false, false, true},
        {"Cass half a line and more over the smith", smith, -1, true, false, true},
        {"Cass right beside the hero", &hero(), 3, true, true},
        {"Cass two spaces from the hero", &hero(), 9, true, true},
        {"Cass's name on the end of the hero's", &hero(), -8, true, true},
        {"Cass a line's height and more from the hero", &hero(), -1, true},
        {"Cass just over the hero", &hero(), 3, true, true, true},
        {"Cass half a line and more over the hero", &hero(), -1, true, false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Unit* left = test.stays;
        if (left == &hero()) {
            world().setAutoCamera(false);
            place(smith, Tile{10, 14}.centre());
        }
        // Away from them first, so that her name stands on her head as she comes.
        place(cass, hero().getPosition() + Point(600, 300));
        (void)passUntil([] { return false; }, 0.05f);
        const engine::Node* name = standNameAt(left, middle);
        const engine::Node* other = cass->getChildByTag(Unit::kNameTag);
        ASSERT_TRUE(name && other);
        const float width = decorations::inkOnScreen(*name).size.width;
        const float otherWidth = decorations::inkOnScreen(*other).size.width;
        const float line =
            std::min(decorations::inkOnScreen(*name).size.height, decorations::inkOnScreen(*other).size.height);
        // A gap of -1 is a line's height, or half of it over, and four points more; one below -1 lies so far on the
        // other name.
        const float gap = test.gap >= 0 || test.gap < -1 ? test.gap : (test.over ? line / 2 : line) + 4;
        const float height = decorations::inkOnScreen(*name).size.height;
        const float otherHeight = decorations::inkOnScreen(*other).size.height;
        standNameAt(cass, test.over ? middle + Point(width / 4, height / 2 + gap + otherHeight / 2)
                                    : middle + Point(width / 2 + gap + otherWidth / 2, 3));
        (void)passUntil([] { return false; }, 0.1f);
        const engine::Rect ink = decorations::inkOnScreen(*name);
        const engine::Rect otherInk = decorations::inkOnScreen(*other);
        // One in a column that moves up stands further up than she was put.
        if (!(test.over && test.movesUp)) {
            ASSERT_NEAR(test.over ? otherInk.getMinY() - ink.getMaxY() : otherInk.getMinX() - ink.getMaxX(), gap, 0.5f);
        }
        ASSERT_EQ(decorations::textsMeet(ink, otherInk), gap < 0 && !test.movesUp);
        const engine::Node* staying = test.stays->getChildByTag(Unit::kNameTag);
        const engine::Node* giving = staying == other ? name : other;
        EXPECT_TRUE(staying->isVisible());
        EXPECT_EQ(giving->isVisible(), test.bothShow);
        // Moved up, hers stands on a line above his, no longer beside it, and over her head still.
        if (test.movesUp) {
            EXPECT_GT(otherInk.getMinY(), ink.getMaxY());
            EXPECT_LT(otherInk.getMinY(), ink.getMaxY() + ink.size.height);
            EXPECT_FALSE(decorations::namesRunTogether(ink, otherInk));
        } else if (!test.over) {
            EXPECT_NEAR(otherInk.getMidY(), ink.getMidY() + 3, 0.5f);
        }
    }
    // Once she has gone from his side, hers stands on her head again.
    const engine::Node* hers = cass->getChildByTag(Unit::kNameTag);
    const auto overHerHead = [&] { return decorations::inkOnScreen(*hers).center() - onScreen(cass->getPosition()); };
    place(cass, cass->getPosition() + Point(400, 0));
    (void)passUntil([] { return false; }, 0.05f);
    const Point onHerHead = overHerHead();
    const engine::Rect his = decorations::inkOnScreen(*hero().getChildByTag(Unit::kNameTag));
    standNameAt(cass, his.center() + Point(his.size.width / 2 + 3 + decorations::inkOnScreen(*hers).size.width / 2, 0));
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(hers->isVisible());
    EXPECT_GT(overHerHead().y, onHerHead.y + his.size.height / 2);
    place(cass, cass->getPosition() + Point(400, 0));
    (void)passUntil([] { return false; }, 0.1f);
    ASSERT_TRUE(hers->isVisible());
    EXPECT_NEAR(overHerHead().y, onHerHead.y, 0.5f);
}

// A unit that falls takes its names with it as its figure goes, whatever kind of player he is: a fallen duellist's name
// over the empty ring would say he still stands there, and, as the unit that the hero aims at, keep the hero's name,
// which runs into it, from its place. He that rises again has his name back.
TEST_F(FiguresOverNamesTest, AFallenUnitsNameGoesWithHisFigureAndLeavesTheHerosToShow) {
    auto* cass = spawn<Player>({.id = kCass, .tile = {20, 14}, .name = "Cass", .hostile = true});
    auto* rook = spawn<Robot>({.id = kRook, .tile = {24, 14}, .name = "Rook", .hostile = true});
    ASSERT_TRUE(cass && rook);
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const Point middle(screen.getMidX(), screen.getMidY() + 150);
    world().setAutoCamera(false);
    for (Player* duellist : {static_cast<Player*>(cass), static_cast<Player*>(rook)}) {
        SCOPED_TRACE(duellist->getUnitName());
        hero().setAim(duellist);
        duellist->setShowName(true);
        // Away from the hero first, so that his name stands in its place.
        place(duellist, hero().getPosition() + Point(600, 300));
        const engine::Node* heros = standNameAt(&hero(), middle);
        const engine::Node* his = duellist->getChildByTag(Unit::kNameTag);
        ASSERT_TRUE(heros && his);
        (void)passUntil([] { return false; }, 0.2f);
        const engine::Rect own = decorations::inkOnScreen(*heros);
        standNameAt(duellist,
                    own.center() + Point(own.size.width / 2 + 3 + decorations::inkOnScreen(*his).size.width / 2, 0));
        (void)passUntil([] { return false; }, 0.5f);
        ASSERT_TRUE(his->isVisible());
        ASSERT_FALSE(heros->isVisible() && decorations::inkOnScreen(*heros) == own);

        // The fall takes the hero's aim; the duel's frame that still shows him at 0 aims at him again.
        world().deadProcess(duellist->getUnitId());
        hero().setAim(duellist);
        (void)passUntil([] { return false; }, 0.5f);
        ASSERT_FALSE(duellist->getRoleShow()->isVisible());
        std::vector<const engine::Node*> shown;
        for (const int tag : {int{Unit::kNameTag}, int{Unit::kTitleTag}, int{Unit::kLegionTag}}) {
            if (const engine::Node* line = duellist->getChildByTag(tag);
                line && line->isVisible() && decorations::inkOnScreen(*line).size.width > 0) {
                shown.push_back(line);
            }
        }
        EXPECT_TRUE(shown.empty()) << shown.size() << " lines still show";
        EXPECT_TRUE(heros->isVisible());
        EXPECT_EQ(decorations::inkOnScreen(*heros), own);

        // Risen, he keeps his name before the hero's.
        world().spReborn(duellist->getUnitId());
        (void)passUntil([] { return false; }, 0.5f);
        const engine::Node* again = duellist->getChildByTag(Unit::kNameTag);
        EXPECT_TRUE(again && again->isVisible());
        place(duellist, Tile{static_cast<uint16_t>(10 + 6 * (duellist == rook)), 24}.centre());
        hero().setAim(nullptr);
    }
}

// Beside the hero, a name moves up only onto a line that is clear for it: where it would also read as one with a name
// that keeps its place before his, as the smith's on her other side, or where one of the HUD's pictures lies over the
// line above his, it gives way as before; once that has gone, it moves up and shows.
TEST_F(FiguresOverNamesTest, ANameBesideTheHeroThatFindsNoClearLineAboveHisGivesWay) {
    const auto [smith, cass] = spawnSmithAndCass();
    ASSERT_TRUE(smith && cass);
    place(smith, Tile{10, 14}.centre());
    const auto [middle, his, ink] = standTheHeroInTheMiddle();
    const engine::Node* hers = cass->getChildByTag(Unit::kNameTag);
    const engine::Node* smiths = smith->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(his && hers && smiths);
    const float herWidth = decorations::inkOnScreen(*hers).size.width;
    const Point besideHim = middle + Point(ink.size.width / 2 + 3 + herWidth / 2, 0);
    engine::Sprite* icon = nullptr;
    struct Case {
        const char* what;
        std::function<void()> block;
        std::function<void()> clear;
    };
    const Case cases[] = {
        {"the smith's name right beside hers on her other side",
         [&] {
             const float smithsWidth = decorations::inkOnScreen(*smiths).size.width;
             standNameAt(smith, besideHim + Point(herWidth / 2 + 3 + smithsWidth / 2, 0));
         },
         [&] { place(smith, Tile{10, 14}.centre()); }},
        {"a picture of the HUD over the line above his",
         [&] {
             // From just above his line and hers, two lines high and wider than both.
             icon = hudPictureStretchedOver(
                 {ink.getMinX() - 10, ink.getMaxY() + 2, ink.size.width + herWidth + 30, ink.size.height * 2});
             ASSERT_NE(icon, nullptr);
         },
         [&] { icon->removeFromParent(); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        place(cass, hero().getPosition() + Point(600, 300));
        (void)passUntil([] { return false; }, 0.05f);
        test.block();
        standNameAt(cass, besideHim);
        (void)passUntil([] { return false; }, 0.1f);
        ASSERT_NEAR(decorations::inkOnScreen(*hers).getMinX() - ink.getMaxX(), 3, 0.5f);
        EXPECT_TRUE(his->isVisible());
        EXPECT_FALSE(hers->isVisible());

        test.clear();
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_TRUE(his->isVisible());
        EXPECT_TRUE(hers->isVisible());
        EXPECT_GT(decorations::inkOnScreen(*hers).getMinY(), ink.getMaxY());
    }
}

// The smith's name just over the hero's would read as his title, and keeps its place: the hero's lines move down to a
// line of their own below it, no more than a line, so that the player still reads his own name, and stand over his head
// again once the smith has gone. Where one of the HUD's pictures lies on that line, his name still shows, further away.
TEST_F(FiguresOverNamesTest, TheHerosNameJustUnderAnNpcsMovesDownToALineOfItsOwn) {
    const auto [smith, middle, his, ink, smiths] = standTheHeroInTheMiddleBesideTheSmith();
    ASSERT_TRUE(smith && his && smiths);
    const float smithsHeight = decorations::inkOnScreen(*smiths).size.height;
    const Point justOver = middle + Point(ink.size.width / 4, ink.size.height / 2 + 3 + smithsHeight / 2);
    engine::Sprite* icon = nullptr;
    struct Case {
        const char* what;
        bool pictureBelow;
    };
    for (const Case test : {Case{"nothing on the line below", false}, Case{"a picture of the HUD below", true}}) {
        SCOPED_TRACE(test.what);
        if (test.pictureBelow) {
            icon = hudPictureStretchedOver(
                {ink.getMinX() - 10, ink.getMinY() - ink.size.height - 2, ink.size.width + 20, ink.size.height});
            ASSERT_NE(icon, nullptr);
        }
        standNameAt(smith, justOver);
        (void)passUntil([] { return false; }, 0.1f);
        const engine::Rect smithsInk = decorations::inkOnScreen(*smiths);
        ASSERT_NEAR(smithsInk.getMinY() - ink.getMaxY(), 3, 0.5f);
        EXPECT_TRUE(smiths->isVisible());
        if (const auto now = expectMovedUnder(*his, smithsInk, ink.getMaxY(), test.pictureBelow)) {
            EXPECT_GE(now->getMinY(), ink.getMinY() - ink.size.height);
        }
        place(smith, Tile{10, 14}.centre());
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_TRUE(his->isVisible());
        EXPECT_NEAR(decorations::inkOnScreen(*his).getMinY(), ink.getMinY(), 0.5f);
    }
    icon->removeFromParent();
}

// The hero's name that lies on the end of a name that keeps its place before his, an NPC's beside him as the peddler's
// or the aimed duellist's, moves to a line of its own clear of it, over it, rather than hide, and the other stays where
// it is; where one of the HUD's pictures lies over that line, it moves below the other instead. Once the other has
// gone, it stands over his head again.
TEST_F(FiguresOverNamesTest, TheHerosNameThatLiesOnANameNeededMoreMovesToAClearLine) {
    auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    auto* cass = spawn<Player>({.id = kCass, .tile = {20, 14}, .name = "Cass", .hostile = true});
    ASSERT_TRUE(smith && cass);
    const auto [middle, his, ink] = standTheHeroInTheMiddle();
    ASSERT_NE(his, nullptr);
    engine::Sprite* icon = nullptr;
    struct Case {
        const char* what;
        Unit* other;
        bool pictureAbove;
    };
    for (const Case test : {Case{"the smith's", smith, false}, Case{"the aimed Cass's", cass, false},
                            Case{"the smith's, a picture of the HUD over the line above", smith, true}}) {
        SCOPED_TRACE(test.what);
        if (test.other == cass) {
            hero().setAim(cass);
            cass->setShowName(true);
        }
        if (test.pictureAbove) {
            icon = hudPictureOver({ink.getMinX() - 20, ink.getMaxY() + 4, ink.size.width + 60, ink.size.height * 2});
            ASSERT_NE(icon, nullptr);
        }
        const engine::Node* others = test.other->getChildByTag(Unit::kNameTag);
        ASSERT_NE(others, nullptr);
        // Its start on the last 8 points of his, on his line.
        const float otherWidth = decorations::inkOnScreen(*others).size.width;
        standNameAt(test.other, middle + Point(ink.size.width / 2 - 8 + otherWidth / 2, 0));
        (void)passUntil([] { return false; }, 0.5f);
        const engine::Rect othersInk = decorations::inkOnScreen(*others);
        ASSERT_NEAR(othersInk.getMinX() - ink.getMaxX(), -8, 0.5f);
        ASSERT_NEAR(othersInk.getMidY(), ink.getMidY(), 0.5f);
        EXPECT_TRUE(others->isVisible());
        ASSERT_TRUE(his->isVisible());
        const engine::Rect now = decorations::inkOnScreen(*his);
        EXPECT_FALSE(decorations::namesRunTogether(now, othersInk));
        EXPECT_NEAR(now.getMinX(), ink.getMinX(), 0.5f);
        EXPECT_LE(std::abs(now.getMinY() - ink.getMinY()), ink.size.height * 1.5f + 4);
        if (test.pictureAbove) {
            EXPECT_LT(now.getMaxY(), othersInk.getMinY());
        } else {
            EXPECT_GT(now.getMinY(), othersInk.getMaxY());
        }
        place(test.other, Tile{10, 14}.centre());
        (void)passUntil([] { return false; }, 0.1f);
        EXPECT_TRUE(his->isVisible());
        EXPECT_NEAR(decorations::inkOnScreen(*his).getMinY(), ink.getMinY(), 0.5f);
        hero().setAim(nullptr);
    }
    icon->removeFromParent();
}

// A name that moves up beside the hero gives way to a figure drawn in front of it at its new place as at its old: a
// stranger in front of Cass whose figure stands over the line above hers, though not over her name where it stood,
// hides it there once it has stood so for a moment, and it shows, moved up, once he has gone.
TEST_F(FiguresOverNamesTest, ANameMovedUpBesideTheHeroGivesWayToAFigureInFrontOfItThere) {
    Unit* cass = spawn({.id = kCass, .tile = {36, 20}, .name = "Cass"});
    Unit* stranger = spawn({.id = kStranger, .tile = {40, 10}, .name = ""});
    ASSERT_TRUE(cass && stranger);
    const auto [middle, his, ink] = standTheHeroInTheMiddle();
    const engine::Node* hers = cass->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(his && hers);
    const float herWidth = decorations::inkOnScreen(*hers).size.width;
    standNameAt(cass, middle + Point(ink.size.width / 2 + 3 + herWidth / 2, 0));
    (void)passUntil([] { return false; }, 0.1f);
    const engine::Rect lifted = decorations::inkOnScreen(*hers);
    ASSERT_TRUE(hers->isVisible());
    ASSERT_GT(lifted.getMinY(), ink.getMaxY());
    const Point underCass = onScreen(cass->getPosition());

    // The stranger stands just in front of her, drawn after her, his figure floating from just over her name where it
    // stood up past the line that it moved to.
    ASSERT_NE(floatInFront(stranger, *cass, {lifted.getMidX(), ink.getMaxY() + 1}), nullptr);
    const engine::Rect over = decorations::figureNowOnScreen(*stranger);
    ASSERT_TRUE(decorations::boxCovers(over, lifted));
    ASSERT_NEAR(onScreen(cass->getPosition()).y, underCass.y, 0.5f);
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_FALSE(decorations::boxCovers(decorations::figureNowOnScreen(*stranger),
                                        {lifted.getMinX(), ink.getMinY(), lifted.size.width, ink.size.height}));
    EXPECT_FALSE(hers->isVisible());
    EXPECT_TRUE(his->isVisible());

    place(stranger, hero().getPosition() + Point(600, 300));
    (void)passUntil([] { return false; }, 0.5f);
    EXPECT_TRUE(hers->isVisible());
    EXPECT_NEAR(decorations::inkOnScreen(*hers).getMinY(), lifted.getMinY(), 0.5f);
}

// So do the hero's own lines where they move clear of a name that stays: the smith's beside him keeps its place and his
// moves up over it, and a stranger in front of him whose figure stands over that line, though not over his name where
// it stood, keeps it from there once he has stood so for a moment. His name then tries the line below the smith's, and
// where one of the HUD's pictures lies on that line too, a line further away, but still shows; once the stranger has
// gone, it shows over the smith's again.
TEST_F(FiguresOverNamesTest, TheHerosNameMovedClearOfANameThatStaysGivesWayToAFigureInFrontOfItThere) {
    auto* smith = spawn<Npc>({.id = kSmith, .tile = {30, 20}, .name = "Smith Brandt"});
    Unit* stranger = spawn({.id = kStranger, .tile = {40, 10}, .name = ""});
    ASSERT_TRUE(smith && stranger);
    const auto [middle, his, ink] = standTheHeroInTheMiddle();
    const engine::Node* smiths = smith->getChildByTag(Unit::kNameTag);
    ASSERT_TRUE(his && smiths);
    const float smithWidth = decorations::inkOnScreen(*smiths).size.width;
    struct Case {
        const char* what;
        bool pictureBelow;
    };
    for (const Case test : {Case{"nothing on the line below", false}, Case{"a picture of the HUD below", true}}) {
        SCOPED_TRACE(test.what);
        engine::Sprite* icon = nullptr;
        if (test.pictureBelow) {
            // From just under his line down past the line below it.
            icon = hudPictureOver({ink.getMinX() - 20, ink.getMinY() - 3 - ink.size.height * 2, ink.size.width + 60,
                                   ink.size.height * 2});
            ASSERT_NE(icon, nullptr);
        }
        standNameAt(smith, middle + Point(ink.size.width / 2 - 8 + smithWidth / 2, 0));
        (void)passUntil([] { return false; }, 0.2f);
        ASSERT_TRUE(his->isVisible());
        const engine::Rect moved = decorations::inkOnScreen(*his);
        const engine::Rect smithsInk = decorations::inkOnScreen(*smiths);
        ASSERT_GT(moved.getMinY(), smithsInk.getMaxY());

        // The stranger stands just in front of the hero, drawn after him, his figure floating from just over the
        // hero's name where it stood up past the line that it moved to.
        ASSERT_NE(floatInFront(stranger, hero(), {moved.getMidX(), ink.getMaxY() + 1}), nullptr);
        ASSERT_TRUE(decorations::boxCovers(decorations::figureNowOnScreen(*stranger), moved));
        (void)passUntil([] { return false; }, 0.5f);
        const engine::Rect over = decorations::figureNowOnScreen(*stranger);
        ASSERT_TRUE(decorations::boxCovers(over, moved));
        EXPECT_TRUE(smiths->isVisible());
        if (const auto now = expectMovedUnder(*his, smithsInk, smithsInk.getMinY(), test.pictureBelow)) {
            EXPECT_FALSE(decorations::boxCovers(over, *now));
            EXPECT_NEAR(now->getMinX(), ink.getMinX(), 0.5f);
            EXPECT_LE(ink.getMinY() - now->getMinY(), ink.size.height * 1.5f + 4);
        }

        place(stranger, hero().getPosition() + Point(600, 300));
        (void)passUntil([] { return false; }, 0.5f);
        EXPECT_TRUE(his->isVisible());
        EXPECT_NEAR(decorations::inkOnScreen(*his).getMinY(), moved.getMinY(), 0.5f);
        if (icon) {
            icon->removeFromParent();
        }
        place(smith, Tile{10, 14}.centre());
        (void)passUntil([] { return false; }, 0.1f);
    }
}

// The hero's lines that move clear of a name that stays lie on none of the banner's words or its dark band, though
// they fade: the smith's name lies on the end of his, and the banner's band stands over the line above them, so his
// name moves to the line below the smith's while the banner stands, and stays there as it fades, rather than lie in
// it, each drawn only as bright as the other has gone.
TEST_F(FiguresOverNamesTest, TheHerosNameMovedClearOfANameThatStaysLiesOnNoneOfTheBannersWords) {
    const auto [smith, middle, his, ink, smiths] = standTheHeroInTheMiddleBesideTheSmith();
    ASSERT_TRUE(smith && his && smiths);
    const float smithWidth = decorations::inkOnScreen(*smiths).size.width;
    standNameAt(smith, middle + Point(ink.size.width / 2 - 8 + smithWidth / 2, 0));
    (void)passUntil([] { return false; }, 0.2f);
    ASSERT_TRUE(his->isVisible());
    const engine::Rect above = decorations::inkOnScreen(*his);
    const engine::Rect smithsInk = decorations::inkOnScreen(*smiths);
    ASSERT_GT(above.getMinY(), smithsInk.getMaxY());

    const engine::Node* words = showTheBanner("");
    const auto* banner = dynamic_cast<const PassMapPrompt*>(node("PassMapPrompt"));
    ASSERT_TRUE(words && banner);
    // The middle of the foot of the banner's dark band, which lies under its words as they do, just over the line
    // above the two names.
    const engine::Rect bandAt = banner->bandOnScreen().area;
    moveTheBanner({bandAt.getMidX(), bandAt.getMinY()}, {above.getMidX(), above.getMinY() + 2});
    const engine::Rect band = banner->bandOnScreen().area;
    ASSERT_TRUE(decorations::textsMeet(band, above));
    ASSERT_FALSE(decorations::textsMeet(band, ink));
    ASSERT_FALSE(decorations::textsMeet(band, smithsInk));
    const auto belowTheSmiths = [&] {
        const engine::Rect now = decorations::inkOnScreen(*his);
        EXPECT_TRUE(his->isVisible());
        EXPECT_LT(now.getMaxY(), smithsInk.getMinY());
        EXPECT_FALSE(decorations::textsMeet(now, band));
        EXPECT_EQ(decorations::drawnShare(*his), 1);
    };
    {
        SCOPED_TRACE("while the words stand");
        ASSERT_EQ(decorations::drawnShare(*words), 1);
        belowTheSmiths();
    }
    {
        SCOPED_TRACE("as they fade");
        ASSERT_TRUE(passUntil([&] { return decorations::drawnShare(*words) < 0.8f; }, 5));
        ASSERT_GT(decorations::drawnShare(*words), 0.2f);
        belowTheSmiths();
    }
    ASSERT_TRUE(passUntil([] { return !sees("PassMapPrompt"); }, 5));
    (void)passUntil([] { return false; }, 0.1f);
    EXPECT_TRUE(his->isVisible());
    EXPECT_NEAR(decorations::inkOnScreen(*his).getMinY(), above.getMinY(), 0.5f);
}

// The hero's own name always shows, as beside Captain Hale by the way to the meadow, whose badge stands over the line
// above the hero's name and whose figure covers the line below: where neither of the lines next to the name that keeps
// its place will do, his name moves a line further over, or further under, but never further over to stand above the
// other's name, and where none of those will do either, the other's name gives way to his, with what stands with it.
TEST_F(FiguresOverNamesTest, TheHerosNameThatFindsNeitherLineNextToANameThatStaysStillShows) {
    const auto [smith, middle, his, ink, smiths] = standTheHeroInTheMiddleBesideTheSmith();
    ASSERT_TRUE(smith && his && smiths);
    const float smithWidth = decorations::inkOnScreen(*smiths).size.width;
    struct Case {
        const char* what;
        /// How many lines, each way, the HUD's pictures take over and under the two names.
        float linesTaken;
        /// Where the smith's name begins, from the right end of the hero's.
        float start;
        /// Whether the smith's name gives way; none where either that or a line further under will do.
        std::optional<bool> smithGivesWay;
    };
    for (const Case test : {Case{"the next line each way taken: a line further", 1.5f, 8, false},
                            Case{"every line near taken: the smith's name gives way", 12, 8, true},
                            Case{"the middle of his over the smith's: never a line over it", 1.5f,
                                 ink.size.width / 2 + 4, std::nullopt}}) {
        SCOPED_TRACE(test.what);
        const float high = ink.size.height * test.linesTaken;
        engine::Sprite* over = hudPictureOver({ink.getMinX() - 40, ink.getMaxY() + 2, ink.size.width + 120, high});
        engine::Sprite* under =
            hudPictureOver({ink.getMinX() - 40, ink.getMinY() - 2 - high, ink.size.width + 120, high});
        ASSERT_TRUE(over && under);
        standNameAt(smith, middle + Point(ink.size.width / 2 - test.start + smithWidth / 2, 0));
        (void)passUntil([] { return false; }, 0.2f);
        const engine::Rect smithsInk = decorations::inkOnScreen(*smiths);
        ASSERT_NEAR(smithsInk.getMidY(), ink.getMidY(), 0.5f);
        ASSERT_TRUE(his->isVisible()) << "the hero's name is hidden";
        const engine::Rect now = decorations::inkOnScreen(*his);
        for (const engine::Sprite* picture : {over, under}) {
            EXPECT_FALSE(decorations::textsMeet(now, decorations::boxOnScreen(*picture)));
        }
        EXPECT_NEAR(now.getMinX(), ink.getMinX(), 0.5f);
        if (test.smithGivesWay) {
            EXPECT_EQ(smiths->isVisible(), !*test.smithGivesWay);
        }
        if (!smiths->isVisible()) {
            EXPECT_NEAR(now.getMinY(), ink.getMinY(), 0.5f);
        } else {
            EXPECT_FALSE(decorations::namesRunTogether(now, smithsInk));
            EXPECT_GT(std::abs(now.getMinY() - ink.getMinY()), high);
        }
        if (!test.smithGivesWay) {
            // Not over the smith's name, where it would read as his title, and the smith's figure as the hero's.
            EXPECT_FALSE(smiths->isVisible() && now.getMinY() >= smithsInk.getMaxY());
        }
        over->removeFromParent();
        under->removeFromParent();
        // Alone again, each stands where it stood.
        place(smith, Tile{10, 14}.centre());
        (void)passUntil([] { return false; }, 0.2f);
        EXPECT_TRUE(his->isVisible());
        EXPECT_TRUE(smiths->isVisible());
        EXPECT_NEAR(decorations::inkOnScreen(*his).getMinY(), ink.getMinY(), 0.5f);
    }
}

}  // namespace
}  // namespace velora
