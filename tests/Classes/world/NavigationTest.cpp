#include <functional>
#include <memory>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/config/CookiePool.h"
#include "Classes/battle/records/Fast.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/guild/LegionDefenderInfo.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/QuestKit.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/world/MapType.h"
#include "Classes/world/WorldRequests.h"
#include "Classes/world/map/CCellWorld.h"
#include "Classes/world/map/GameMap.h"
#include "Classes/world/navigation/GameWayArrow.h"
#include "Classes/world/navigation/WorldMapEffect.h"
#include "Classes/world/navigation/WorldMapMessages.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "desktop/probe/Probe.h"
#include "desktop/replay/Cover.h"
#include "platform/engine/render/Image.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/text/Label.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/Readable.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/TaskWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/components/SeeThroughSprite.h"
#include "ui/components/UEPComponents.h"
#include "ui/decoder/ScreenFollow.h"
#include "velorasoft/graphics/sprite/CCD.h"
#include "velorasoft/graphics/sprite/CCellSprite.h"
#include "velorasoft/graphics/sprite/CSpriteMeta.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/ui/UITextureCache.h"
#include "velorasoft/uiedit/UELabel.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

constexpr const char* kMapButton = "TouchSmallMap/ss";

/// The first node under `root`, or `root`, that is a `Kind`.
template <class Kind>
const Kind* findFirst(const engine::Node& root) {
    if (const auto* kind = dynamic_cast<const Kind*>(&root)) {
        return kind;
    }
    for (const engine::Ref<engine::Node>& child : root.getChildren()) {
        if (const Kind* found = findFirst<Kind>(*child)) {
            return found;
        }
    }
    return nullptr;
}

class NavigationTest : public rig::RowListsIn<rig::WorldTest> {
protected:
    NavigationTest() { CookiePool::instance()->pushAllCookies(); }

    /// Opens the words of Snik the peddler, once they have slid in.
    void talkToThePeddler() {
        const uint64_t peddler = rig::entity(0, 6);
        openWindow(NpcMenu::createNpcMenu(peddler, 0, "Snik"));
        server.expect(0x3606, Wire().u64(peddler));
        server.reply(0x3607, Wire().str("Fresh wares!").u16(0));
        pass(0.5f);
        ASSERT_EQ(text("NpcMenu/title"), "Snik");
    }

    /// Opens the hero's map with a full frame of entries, which are given their kinds in turn: an NPC with the first
    /// function, a foe of a level below 100 and an entry that is only listed, each on a tile of its own and named for
    /// its index. The count of entries.
    int openFullMap() {
        tap(kMapButton);
        server.expect(0x3B00, Wire().u32(2));
        server.expect(0xD09B);
        const rig::FullFrame entries = rig::fullFrame(8, [](int index) {
            const auto kind = static_cast<uint8_t>(index % 3);
            return Wire()
                .u32(static_cast<uint32_t>(5000 + index))
                .u8(kind)
                .u32(kind == 0 ? 0x80000000 : 0)
                .u16(static_cast<uint16_t>(index % 100))
                .str(entryName(index))
                .u8(index % 64)
                .u8(index / 64 % 48)
                .str("");
        });
        server.reply(0x3B01, Wire().u16(entries.count).add(entries.entries).u16(0).u16(64).u16(48));
        settle();
        return entries.count;
    }

    static std::string entryName(int index) {
        char text[8];
        std::snprintf(text, sizeof text, "E%04d", index);
        return text;
    }

    rig::Pane list() { return pane(node<vl_uiedit::UEScrollPan>("WorldMapDetailUI/kuang1")->getUIScrollView()); }

    /// It has a peddler, a goblin and an exit, on 64 x 48 tiles.
    void runOverToTheTown();
    void closeTheMapThatARunOpened(const std::function<void()>& close);

    void openMap() {
        Wire body = Wire().u16(2);
        body.u32(2001).u8(0).u32(0x80000000).u16(1).str("Snik").u8(12).u8(24).str("");
        body.u32(1001).u8(1).u32(0).u16(3).str("Goblin").u8(30).u8(20).str("");
        openMapWith(body.u16(1).u8(4).u8(28).str("Emberwatch").u32(2).u16(64).u16(48));
    }

    /// Opens the hero's map, with the entries and the exits of that reply.
    void openMapWith(const Wire& reply) {
        tap(kMapButton);
        server.expect(0x3B00, Wire().u32(2));
        server.expect(0xD09B);
        server.reply(0x3B01, reply);
        settle();
    }

    /// The scroll view of the window that shows the map's picture.
    static vl::UIScrollView* viewOf(engine::Node& picture) {
        return dynamic_cast<vl::UIScrollView*>(picture.getParent()->getParent());
    }

    static engine::Rect onScreen(const engine::Node& node) {
        return node.nodeToWorldTransform().apply(engine::Rect({}, node.getContentSize()));
    }

    /// On the screen, the part of the view short of the strips along its right edge and its foot that are `clear`
    /// wide, where its bars run, grown as far as the middle of the marker.
    static engine::Rect besideBars(const vl::UIScrollView& view, float clear, const engine::Rect& marker) {
        const engine::Size size = view.getContentSize();
        const engine::Rect room =
            view.nodeToWorldTransform().apply(engine::Rect({}, {size.width - (view.isEnableScrollV() ? clear : 0),
                                                                size.height - (view.isEnableScrollH() ? clear : 0)}));
        const float right = std::max(room.getMaxX(), marker.getMidX());
        const float bottom = std::min(room.getMinY(), marker.getMidY());
        return {room.getMinX(), bottom, right - room.getMinX(), room.getMaxY() - bottom};
    }

    /// Whether the box lies whole in the area, but for `slack` points of rounding at its edges.
    static testing::AssertionResult liesWithin(const engine::Rect& box, const engine::Rect& area, float slack = 0) {
        if (box.getMinX() >= area.getMinX() - slack && box.getMaxX() <= area.getMaxX() + slack &&
            box.getMinY() >= area.getMinY() - slack && box.getMaxY() <= area.getMaxY() + slack) {
            return testing::AssertionSuccess();
        }
        return testing::AssertionFailure()
               << "(" << box.getMinX() << ", " << box.getMinY() << ") to (" << box.getMaxX() << ", " << box.getMaxY()
               << ") leaves (" << area.getMinX() << ", " << area.getMinY() << ") to (" << area.getMaxX() << ", "
               << area.getMaxY() << ")";
    }

    /// Apart but for an outline's touch.
    static bool apart(const engine::Rect& a, const engine::Rect& b) {
        const engine::Rect common = a.intersection(b);
        return common.size.width <= 3 || common.size.height <= 3;
    }

    /// The names of the markers on the map's picture, shown or not, by their words.
    static std::map<std::string, engine::Label*> namesOnThePicture(engine::Node& picture) {
        std::map<std::string, engine::Label*> names;
        for (engine::Node* marker : picture.getChildren()) {
            for (engine::Node* child : marker->getChildren()) {
                if (auto* name = dynamic_cast<engine::Label*>(child)) {
                    names[name->getString()] = name;
                }
            }
        }
        return names;
    }

    /// From the map's window, with the slots that the server sends.
    void openOverview(const Wire& slots) {
        tap("WorldMapDetailUI/but1");
        server.expect(0x3B02);
        server.reply(0x3B03, slots);
        settle();
    }

    /// Maps 1 to 3, all open.
    static Wire openSlots() {
        Wire slots = Wire().u16(3);
        for (const uint32_t map : {1, 2, 3}) {
            slots.u32(map).u8(0).u32(0).str("");
        }
        return slots;
    }
};

TEST_F(NavigationTest, AMapIsAskedForOnceAndItsRowsAndItsPictureStartRuns) {
    openMap();
    EXPECT_TRUE(sees("\"Lv.3\""));
    tap("\"To Emberwatch\"");
    server.expect(0x9300, Wire().u16(2).u8(1).u16(4).u16(28));
    server.reply(0x9301, {}, 1);

    // Open ground, and then the marker of the goblin. The y of the picture points up.
    const engine::Node* picture = node("WorldMapPath");
    const engine::Size size = picture->getContentSize();
    tapAt(picture->convertToWorldSpace({size.width * 20.5f / 64, size.height * (1 - 18.5f / 48)}));
    server.expect(0x9300, Wire().u16(2).u8(1).u16(20).u16(18));
    server.reply(0x9301, {}, 1);
    tapAt(picture->convertToWorldSpace({size.width * 30.3f / 64, size.height * (1 - 21.1f / 48)}));
    server.expect(0x9300, Wire().u16(2).u8(1).u16(30).u16(20));
    server.reply(0x9301, {}, 1);

    tap("WorldMapDetailUI/close");
    settle();
    EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
    tap(kMapButton);
    settle();
    EXPECT_TRUE(sees("\"Snik\""));
    server.expect(0xD09B);
    server.expectNothing();
}

// A foe is named in red in the list, with its level, and on the picture: pure red sank into the outlines of the
// letters, and the names read dark red on the dark rows.
TEST_F(NavigationTest, AFoesRedNamesCanBeReadInTheirOutlines) {
    openMap();
    std::vector<const engine::Label*> names = {node<engine::Label>("WorldMapDetailUI/kuang1/\"Goblin\""),
                                               node<engine::Label>("WorldMapDetailUI/\"Lv.3\"")};
    names.push_back(namesOnThePicture(*node("WorldMapPath")->getParent())["Goblin"]);
    for (const engine::Label* name : names) {
        ASSERT_TRUE(name);
        SCOPED_TRACE(name->getString());
        ASSERT_TRUE(name->isBordered());
        const engine::TextStyle& style = name->getStyle();
        EXPECT_TRUE(rig::isReadableRedIn(style.textColor & 0xFFFFFF, style.borderColor & 0xFFFFFF));
    }
}

// The names of exits by each edge of the picture and at its corners, and of one in the middle for a name that stays
// under its marker: each is moved in so that the picture shows it whole, clear of the view's bars.
TEST_F(NavigationTest, ANameOfTheMapByItsEdgeIsShownWhole) {
    struct Exit {
        uint8_t tileX, tileY;
        const char* name;
    };
    constexpr Exit kExits[] = {
        {0, 24, "West Gate"},   {63, 24, "East Gate"}, {32, 0, "North Gate"},
        {32, 47, "South Gate"}, {0, 0, "Old Tower"},   {63, 47, "Deep Mine"},
        {0, 47, "Fen Road"},    {63, 0, "High Pass"},  {32, 24, "Well"},
    };
    Wire body = Wire().u16(0).u16(std::size(kExits));
    for (const Exit& exit : kExits) {
        body.u8(exit.tileX).u8(exit.tileY).str(exit.name).u32(1);
    }
    openMapWith(body.u16(64).u16(48));

    engine::Node* picture = node("WorldMapPath")->getParent();
    vl::UIScrollView* view = viewOf(*picture);
    ASSERT_NE(view, nullptr);
    const engine::Rect whole = onScreen(*picture);
    const engine::Size size = picture->getContentSize();
    const std::map<std::string, engine::Label*> names = namesOnThePicture(*picture);
    for (const Exit& exit : kExits) {
        SCOPED_TRACE(exit.name);
        // The window shows the part of the picture around it.
        view->lookAt(size.width * exit.tileX / 64, size.height * exit.tileY / 48, true);
        frames(1);
        ASSERT_TRUE(names.contains(exit.name));
        const engine::Label* name = names.at(exit.name);
        ASSERT_TRUE(name->isVisible());
        const engine::Rect box = onScreen(*name);
        EXPECT_TRUE(liesWithin(box, whole));
        // Across from its marker, under or over it, neither on it nor away from it.
        const engine::Rect marker = onScreen(*name->getParent());
        EXPECT_GE(marker.getMidX(), box.getMinX());
        EXPECT_LE(marker.getMidX(), box.getMaxX());
        // Clear of the strips that the view leaves its bars, but as far as the middle of a marker that stands in one.
        EXPECT_TRUE(liesWithin(box, besideBars(*view, vl::UIScrollView::kSliderRoom, marker), 0.5f));
        EXPECT_GT(std::abs(box.getMidY() - marker.getMidY()), marker.size.height / 2);
        EXPECT_LT(std::abs(box.getMidY() - marker.getMidY()), marker.size.height);
    }
}

// The window shows a part of the picture, which the hero's run or a drag moves: wherever it shows, the names of exits
// whose markers it shows stand whole in it, clear of its bars, and those of markers out of view go with them, rather
// than stand cut by its edges.
TEST_F(NavigationTest, ANameOfTheMapByTheEdgeOfTheWindowsViewIsShownWhole) {
    // An exit every few tiles over the whole map, so that some stand by each edge of any view.
    std::vector<std::string> names;
    Wire exits;
    for (uint8_t y = 1; y < 48; y += 7) {
        for (uint8_t x = 1; x < 64; x += 5) {
            names.push_back("Gate " + std::to_string(names.size()));
            exits.u8(x).u8(y).str(names.back()).u32(1);
        }
    }
    openMapWith(Wire().u16(0).u16(static_cast<uint16_t>(names.size())).add(exits).u16(64).u16(48));

    engine::Node* picture = node("WorldMapPath")->getParent();
    vl::UIScrollView* view = viewOf(*picture);
    ASSERT_NE(view, nullptr);
    const std::map<std::string, engine::Label*> labels = namesOnThePicture(*picture);
    const engine::Size shown = view->getContentSize();
    struct Look {
        const char* where;
        float x, y;
    };
    // The sample's pictures are as tall as the view, which then scrolls only across: drawn larger, the picture runs
    // past its top and bottom edges too.
    for (const float scale : {1.0f, 1.6f}) {
        SCOPED_TRACE("drawn at " + std::to_string(scale));
        picture->setScaleX(scale);
        picture->setScaleY(-scale);
        view->resetBounds();
        const engine::Size size = picture->getContentSize() * scale;
        ASSERT_TRUE(size.width > shown.width || size.height > shown.height) << "the window shows the picture in part";
        ASSERT_TRUE(scale == 1 || size.height > shown.height) << "the view scrolls up and down";
        for (const Look& look : {Look{"the middle", 0.5f, 0.5f}, Look{"the top left", 0, 0},
                                 Look{"the right", 0.8f, 0.3f}, Look{"the bottom right", 1, 1},
                                 Look{"a little off the middle", 0.43f, 0.61f}, Look{"the bottom", 0.5f, 0.8f}}) {
            SCOPED_TRACE(look.where);
            view->lookAt(look.x * size.width, look.y * size.height, true);
            frames(1);
            const engine::Rect window = onScreen(*view);
            ASSERT_TRUE(view->isShowSlider());
            int whole = 0;
            for (const std::string& words : names) {
                SCOPED_TRACE(words);
                ASSERT_TRUE(labels.contains(words));
                const engine::Label* name = labels.at(words);
                const engine::Rect marker = onScreen(*name->getParent());
                if (!window.containsPoint({marker.getMidX(), marker.getMidY()})) {
                    EXPECT_FALSE(name->isVisible() && window.intersectsRect(onScreen(*name)));
                    continue;
                }
                ASSERT_TRUE(name->isVisible());
                const engine::Rect box = onScreen(*name);
                EXPECT_TRUE(liesWithin(box, window, 0.5f));
                // The view draws its bars over the picture along its right edge and its foot while the player drags
                // it: a name stands short of their strips by a gap, so that it never ends under a bar or against it,
                // unless its marker stands there.
                EXPECT_TRUE(liesWithin(box, besideBars(*view, vl::UIScrollView::kSliderThickness + 2, marker), 0.5f));
                ++whole;
            }
            EXPECT_GT(whole, 0);
        }
    }
}

// Foes that stand close together, by the edges of the picture and in its middle, as the Skeleton and the Skeleton
// Archer do: a name pushed in from an edge, or one under its marker where a neighbour's name stands, would lie on the
// neighbour's marker or name. Each name stands whole in the window, on no marker, its own included, and on no other
// name.
TEST_F(NavigationTest, TheNamesOfTheMapLieOnNoMarkerAndNoOtherName) {
    struct Foe {
        uint8_t tileX, tileY;
        const char* name;
    };
    constexpr Foe kFoes[] = {
        {63, 20, "Skeleton Archer"},
        {62, 21, "Skeleton"},
        {30, 24, "Goblin Scout"},
        {31, 24, "Goblin Shaman"},
        {10, 47, "Marsh Toad"},
        {11, 46, "Bog Lurker"},
        {0, 10, "Wolf"},
        {0, 11, "Dire Wolf"},
        {40, 0, "Harpy"},
        {41, 1, "Young Harpy"},
    };
    Wire body = Wire().u16(std::size(kFoes));
    for (const Foe& foe : kFoes) {
        body.u32(3000 + foe.tileX).u8(1).u32(0).u16(5).str(foe.name).u8(foe.tileX).u8(foe.tileY).str("");
    }
    openMapWith(body.u16(0).u16(64).u16(48));

    engine::Node* picture = node("WorldMapPath")->getParent();
    vl::UIScrollView* view = viewOf(*picture);
    ASSERT_NE(view, nullptr);
    const std::map<std::string, engine::Label*> names = namesOnThePicture(*picture);
    const engine::Size size = picture->getContentSize();
    for (const Foe& foe : kFoes) {
        SCOPED_TRACE(foe.name);
        view->lookAt(size.width * foe.tileX / 64, size.height * foe.tileY / 48, true);
        frames(1);
        const engine::Rect window = onScreen(*view);
        ASSERT_TRUE(names.contains(foe.name));
        const engine::Label* name = names.at(foe.name);
        ASSERT_TRUE(name->isVisible());
        const engine::Rect box = onScreen(*name);
        EXPECT_TRUE(liesWithin(box, window, 0.5f));
        for (const auto& [words, other] : names) {
            EXPECT_TRUE(apart(box, onScreen(*other->getParent()))) << "on the marker of " << words;
            if (other != name && other->isVisible()) {
                EXPECT_TRUE(apart(box, onScreen(*other))) << "on the name " << words;
            }
        }
    }
}

// The hero's marker is drawn over the names: the name of the exit by which he came in keeps off it, and a name that he
// walks onto moves off it, also where the view does not follow him.
TEST_F(NavigationTest, TheNamesOfTheMapKeepOffTheHerosMarker) {
    const engine::Point stood = hero().getPosition();
    openMapWith(Wire()
                    .u16(0)
                    .u16(1)
                    .u8(static_cast<uint8_t>(stood.x / 32))
                    .u8(static_cast<uint8_t>(stood.y / 32))
                    .str("To Goblin Meadow")
                    .u32(1)
                    .u16(64)
                    .u16(48));

    engine::Node* picture = node("WorldMapPath")->getParent();
    const auto* arrow = dynamic_cast<const vl::CCellSprite*>(picture->getChildByTag(10));
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->isVisible());
    // Where the arrow draws, in any frame of its animation.
    vl::CCD bounds;
    ASSERT_TRUE(arrow->getMeta()->getVisibleBounds(arrow->getCurrentAnimate(), bounds));
    const auto arrowOnScreen = [&] {
        return arrow->nodeToWorldTransform().apply(
            engine::Rect(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top));
    };
    ASSERT_GT(arrowOnScreen().size.width, 4);
    const engine::Label* name = namesOnThePicture(*picture).at("To Goblin Meadow");
    ASSERT_TRUE(name->isVisible());
    EXPECT_TRUE(apart(onScreen(*name), arrowOnScreen())) << "where he came in";

    const engine::Rect stoodAt = onScreen(*name);
    const engine::Point onName = picture->convertToNodeSpace(stoodAt.center());
    const engine::Size size = picture->getContentSize();
    hero().setPosition({onName.x / size.width * 64 * 32, (1 - onName.y / size.height) * 48 * 32});
    frames(1);
    ASSERT_FALSE(apart(stoodAt, arrowOnScreen())) << "the hero stands where the name stood";
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(apart(onScreen(*name), arrowOnScreen())) << "where he walked onto it";
}

// An NPC's words cover the bottom of the screen and leave the HUD in view: the world map's button opens the map at the
// first tap, and the talk ends as its close button ends it; so too on a wide screen, where the button lies beyond the
// design area. A tap beside the words on the ground only ends the talk.
TEST_F(NavigationTest, TheWorldMapsButtonOpensTheMapAtTheFirstTapWhileAnNpcTalks) {
    for (const auto [width, height] : {std::pair(960, 640), std::pair(1280, 720)}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        engine::host::surfaceResized(width, height);
        frames(2);
        talkToThePeddler();
        EXPECT_FALSE(desktop::coverAt(node(kMapButton), centre(kMapButton))) << "a replay's tap waits for nothing";
        tap(kMapButton);
        if (width == 960) {  // kept for the next time
            server.expect(0x3B00, Wire().u32(2));
            server.expect(0xD09B);
            server.reply(0x3B01, Wire().u16(0).u16(0).u16(64).u16(48));
        } else {
            server.expect(0xD09B);
        }
        settle();
        EXPECT_TRUE(sees("WorldMapDetailUI"));
        EXPECT_FALSE(sees("NpcMenu"));
        tap("WorldMapDetailUI/close");
        settle();
    }

    talkToThePeddler();
    const engine::Point stood = hero().getPosition();
    tapAt(ui::seenScreen().center() + engine::Point(100, 100));
    settle();
    EXPECT_FALSE(sees("NpcMenu"));
    EXPECT_FALSE(sees("WorldMapDetailUI"));
    pass(1);
    EXPECT_EQ(hero().getPosition(), stood) << "the tap only ended the talk";
}

// An NPC's portrait stands above the words' sheet, and its picture is clear above the head: a tap there goes to what
// the player sees under it, as the world map's button, where one lies there, and ends the talk as a tap beside the
// words does; a tap on the face is the words' own, whatever lies under it.
TEST_F(NavigationTest, ATapOnTheClearTopOfAnNpcsPortraitReachesWhatLiesUnderIt) {
    const uint64_t elder = rig::entity(0, 7);
    const auto talk = [&] {
        openWindow(NpcMenu::createNpcMenu(elder, 0, "Maren"));
        server.expect(0x3606, Wire().u64(elder));
        server.reply(0x3607, Wire().str("Well met.").u16(1));
        pass(0.5f);
    };
    talk();
    const auto* menu = dynamic_cast<const NpcMenu*>(node("NpcMenu"));
    const auto* portrait = menu ? findFirst<ui::SeeThroughSprite>(*menu) : nullptr;
    ASSERT_TRUE(portrait);
    // Its box, its clear top and its face, from the picture's own pixels.
    const std::unique_ptr<engine::Image> picture =
        vl::UITextureCache::createImage("ui_edit/res/big_picture/npc/npc_1.png");
    ASSERT_TRUE(picture);
    const engine::Rect box = portrait->nodeToWorldTransform().apply(engine::Rect({}, portrait->getContentSize()));
    const auto at = [&](int x, int y) {
        return engine::Point(
            box.getMinX() + (static_cast<float>(x) + 0.5f) / static_cast<float>(picture->getWidth()) * box.size.width,
            box.getMaxY() -
                (static_cast<float>(y) + 0.5f) / static_cast<float>(picture->getHeight()) * box.size.height);
    };
    const int middle = picture->getWidth() / 2;
    ASSERT_EQ(picture->getPixel(middle, 2), 0) << "clear above the head";
    ASSERT_GT(picture->getPixel(middle, picture->getHeight() / 2), 0) << "the face";
    const engine::Point air = at(middle, 2);
    const engine::Point face = at(middle, picture->getHeight() / 2);
    ASSERT_FALSE(ui::drawsAt(*menu, air) && !ui::drawsAt(*menu, face));
    EXPECT_TRUE(menu->givesWayAt(air)) << "the air above the head";
    EXPECT_FALSE(menu->givesWayAt(face)) << "the face";

    // With the world map's button moved under the face, a tap there is still the words'.
    engine::Node* button = node(kMapButton);
    ASSERT_TRUE(button && button->getParent());
    const engine::Point home = button->getPosition();
    const auto moveUnder = [&](engine::Point point) {
        const engine::Rect own = button->nodeToWorldTransform().apply(engine::Rect({}, button->getContentSize()));
        button->setPosition(button->getPosition() + button->getParent()->convertToNodeSpace(point) -
                            button->getParent()->convertToNodeSpace(own.center()));
    };
    moveUnder(face);
    tapAt(face);
    settle();
    server.expectNothing();
    EXPECT_FALSE(sees("WorldMapDetailUI")) << "the face takes the tap, as the sheet does";

    // Under the clear top, the button takes the tap the player gives it, and the talk ends.
    if (!sees("NpcMenu")) {
        talk();
    }
    moveUnder(air);
    tapAt(air);
    server.expect(0x3B00, Wire().u32(2));
    server.expect(0xD09B);
    server.reply(0x3B01, Wire().u16(0).u16(0).u16(64).u16(48));
    settle();
    EXPECT_TRUE(sees("WorldMapDetailUI"));
    EXPECT_FALSE(sees("NpcMenu"));
    button->setPosition(home);
}

// Words that open over another window, as they do when a walk to an NPC ends with the main menu open, give no tap to
// the HUD beneath that window: the tap is the words' and ends the talk, and the window behind them stays as it was.
TEST_F(NavigationTest, AnNpcsWordsOverAnotherWindowGiveNoTapToTheHudBeneathIt) {
    tap("TouchHeroIcon/nk2");
    pass(1.5f);
    ASSERT_TRUE(sees("MainMenuUI"));
    talkToThePeddler();
    EXPECT_TRUE(desktop::coverAt(node(kMapButton), centre(kMapButton))) << "a replay's tap waits, as the player's goes";

    tap(kMapButton);
    settle();
    server.expectNothing();
    EXPECT_FALSE(sees("WorldMapDetailUI"));
    EXPECT_FALSE(sees("NpcMenu"));
    EXPECT_TRUE(sees("MainMenuUI"));
}

// A battle map's panel is drawn over the HUD, under the windows: a tap beside an NPC's words on its button, where the
// button lies over the hero's portrait, is the button's, as it is while no window shows, and does not open the main
// menu through it. A replay's tap on the portrait waits, as the player's finger goes to the button.
TEST_F(NavigationTest, ATapBesideAnNpcsWordsOnABattlesPanelOverTheHudIsThePanels) {
    travel({.mapType = kMapTypeLegionDefender});
    server.takeRequests();
    LegionDefenderInfo* panel = LegionDefenderInfo::getInstance();
    ASSERT_NE(panel, nullptr);
    panel->setPosition(panel->getPosition() + centre("TouchHeroIcon/nk2") - centre("LegionDefenderInfo/gw"));
    talkToThePeddler();
    EXPECT_EQ(desktop::coverAt(node("TouchHeroIcon/nk2"), centre("TouchHeroIcon/nk2")), node("LegionDefenderInfo/gw"));

    tapAt(centre("TouchHeroIcon/nk2"));
    server.expect(0x38C8);
    settle();
    EXPECT_FALSE(sees("NpcMenu"));
    pass(1.5f);
    EXPECT_FALSE(sees("MainMenuUI"));
}

// The map's entry for an exit leads to the portal on this map: going through it is the end of the run, which does not
// lead back from the map beyond. The world map opens there, where the run brought the hero, with nothing on the way.
TEST_F(NavigationTest, ARunToAnExitEndsWhereThePortalLeads) {
    tap(kMapButton);
    server.expect(0x3B00, Wire().u32(2));
    server.expect(0xD09B);
    // The meadow's way home, as the sample's scene file has it.
    server.reply(0x3B01, Wire().u16(0).u16(1).u8(13).u8(34).str("Emberwatch").u32(2).u16(64).u16(48));
    settle();
    tap("\"To Emberwatch\"");
    server.expect(0x9300, Wire().u16(2).u8(1).u16(13).u16(34));
    server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(13).u16(34).u8(1).u64(0));
    ASSERT_TRUE(passUntil([] { return hero().getIsSendChangeMap(); }));
    server.expectAmongOthers(0x9004);
    EXPECT_EQ(hero().getAutoRunMapId(), 0);

    travel(rig::townMap());
    EXPECT_EQ(std::ranges::count(entryRequests, 0x9300, &rig::ClientFrame::type), 0);
    EXPECT_EQ(hero().getAutoRunMapId(), 0);
    EXPECT_TRUE(sees("WorldMapDetailUI"));
    EXPECT_FALSE(WorldMapWrap::isAutoPathing());
    EXPECT_FALSE(sees("\"On the way\""));
    pass(5);
    for (const rig::ClientFrame& request : server.takeRequests()) {
        EXPECT_NE(request.type, 0x9004);
        EXPECT_NE(request.type, 0x9300);
    }
    EXPECT_LT(hero().getPosition().distanceTo(rig::Tile{37, 29}.centre()), 20);
    travel(rig::townMap());
    EXPECT_FALSE(sees("WorldMapDetailUI")) << "the run that brought the hero here opened the map here alone";
}

// A run of the map to a place on another map leads the hero to this map's portal; on the map beyond, where it goes on,
// the world map opens again by itself to show him where he came.
void NavigationTest::runOverToTheTown() {
    NotificationWorldMapAutoPath(1, 0, 30, 25).post();
    server.expect(0x9300, Wire().u16(1).u8(1).u16(30).u16(25));
    server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(13).u16(34).u8(1).u64(0));
    ASSERT_TRUE(passUntil([] { return hero().getIsSendChangeMap(); }));
    server.expectAmongOthers(0x9004);
    travel(rig::townMap());
    EXPECT_EQ(std::ranges::count(entryRequests, 0x9300, &rig::ClientFrame::type), 1) << "the run goes on";
    ASSERT_TRUE(sees("WorldMapDetailUI"));
    server.reply(0x3B01, Wire().u16(0).u16(0).u16(64).u16(48));
    settle();
}

// Once the run has ended, by its goal, the next map is none of its doing: the map opens there no more.
TEST_F(NavigationTest, ARunOfTheMapOverAPortalOpensTheMapOnTheMapBeyondUntilItEnds) {
    runOverToTheTown();
    server.reply(0x9301, Wire().u16(2).u16(37).u16(29).u16(37).u16(29).u8(1).u64(0));  // at the goal already
    settle();
    EXPECT_EQ(hero().getAutoRunMapId(), 0);
    EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
    travel(rig::townMap());
    EXPECT_FALSE(sees("WorldMapDetailUI"));
}

// The world map that a run opened on the next map is closed by its button or by the back key, which the player takes
// for the same: it opens by itself no more, though the run goes on over the maps.
void NavigationTest::closeTheMapThatARunOpened(const std::function<void()>& close) {
    runOverToTheTown();
    server.reply(0x9301, Wire().u16(2).u16(37).u16(29).u16(30).u16(25).u8(1).u64(0));
    pass(0.3f);
    close();
    settle();
    EXPECT_FALSE(sees("WorldMapDetailUI"));
    EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
    EXPECT_NE(hero().getAutoRunMapId(), 0);
    travel(rig::townMap());
    EXPECT_EQ(std::ranges::count(entryRequests, 0x9300, &rig::ClientFrame::type), 1) << "the run goes on";
    EXPECT_FALSE(sees("WorldMapDetailUI"));
}

TEST_F(NavigationTest, TheWorldMapThatARunOpenedIsClosedForGoodByItsButton) {
    closeTheMapThatARunOpened([this] { tap("WorldMapDetailUI/close"); });
}

TEST_F(NavigationTest, TheWorldMapThatARunOpenedIsClosedForGoodByTheBackKey) {
    closeTheMapThatARunOpened([this] { pressBack(); });
}

// A run to somebody on this map ends by him. The trip is over: the map that started it opens neither on the map that
// the hero walks to afterwards on his own, nor on the town that a reconnection brings him back to. Nor does it for a
// run that the player gave up by walking elsewhere.
TEST_F(NavigationTest, ARunOfTheMapThatEndedOrWasGivenUpOpensTheMapOnNoLaterArrival) {
    const Unit* peddler = spawn({.id = rig::entity(0, 6), .tile = {12, 24}, .look = 2001, .name = "Snik"});
    openMap();
    server.takeRequests();
    struct Case {
        const char* name;
        bool givenUp;
        bool reconnects;
    };
    for (const Case& trip :
         {Case{"arrived, then on foot", false, false}, Case{"arrived, then reconnected", false, true},
          Case{"given up by a tap on the ground", true, false}}) {
        SCOPED_TRACE(trip.name);
        if (trip.givenUp) {
            // Sent by a script, with no window over the ground.
            NotificationWorldMapAutoPath(2, 0, 12, 24).post();
        } else {
            if (!sees("WorldMapDetailUI")) {
                tap(kMapButton);
                settle();
                server.takeRequests();
            }
            tap("WorldMapDetailUI/\"Snik\"");
        }
        server.expect(0x9300, Wire().u16(2).u8(1).u16(12).u16(24));
        server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(12).u16(24).u8(1).u64(rig::entity(0, 6)));
        if (trip.givenUp) {
            pass(0.3f);
            ASSERT_TRUE(WorldMapWrap::isAutoPathing());
            tapMap(rig::Tile{20, 30}.centre());
            pass(0.3f);
            EXPECT_EQ(hero().getAutoRunMapId(), 0);
        } else {
            ASSERT_TRUE(passUntil([] { return sees("NpcMenu"); }));
            EXPECT_LE(GameWorld::getDistance(&hero(), peddler), 96u);
            EXPECT_EQ(server.expectAmongOthers(0x3606).body, Wire().u64(rig::entity(0, 6)));
            server.reply(0x3607, Wire().str("Fresh wares!").u16(0));
            pass(0.5f);
            EXPECT_FALSE(sees("WorldMapDetailUI"));
            tap("TapButtonClose");
            settle();
        }
        EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
        if (trip.reconnects) {
            server.takeRequests();
            reconnect();
        }
        travel(rig::townMap());
        EXPECT_FALSE(sees("WorldMapDetailUI"));
        travel({});
        EXPECT_FALSE(sees("WorldMapDetailUI"));
        peddler = spawn({.id = rig::entity(0, 6), .tile = {12, 24}, .look = 2001, .name = "Snik"});
        server.takeRequests();
    }
}

// A bounty just taken, or a task's walk that an entry of the map replaced, made the map's walk the task's: by Snik the
// world's OK, which only ends a task's walk, stopped the hero, and no words came, the map left open.
TEST_F(NavigationTest, ARunOfTheMapToSomebodyIsNoTasksWalk) {
    spawn({.id = rig::entity(0, 6), .tile = {12, 24}, .look = 2001, .name = "Snik"});
    TaskDataWrap& tasks = quests::tasks();
    for (const bool taskWalks : {false, true}) {
        SCOPED_TRACE(taskWalks ? "a task's walk replaced" : "a bounty just taken");
        const rig::WireTask bounty{.id = 20, .kind = 7, .walk = rig::WireTask::walkTo(2, 30, 20, 3001), .npcAction = 1};
        server.push(0x271C, Wire().u16(1).u8(0).add(bounty.wire()));
        if (taskWalks) {
            ASSERT_TRUE(tasks.willAutoRun(tasks.getTaskById(20)));
            EXPECT_EQ(server.expectAmongOthers(0x9300).body, Wire().u16(2).u8(1).u16(30).u16(20));
            server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(30).u16(20).u8(1).u64(0));
            pass(0.5f);
            ASSERT_EQ(tasks.getCurAutoRunTask(), tasks.getTaskById(20));
            server.takeRequests();  // the hero's steps
            tap(kMapButton);        // its detail kept from the first time
            settle();
        } else {
            openMap();
        }
        tap("WorldMapDetailUI/\"Snik\"");
        EXPECT_EQ(server.expectAmongOthers(0x9300).body, Wire().u16(2).u8(1).u16(12).u16(24));
        server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(12).u16(24).u8(1).u64(rig::entity(0, 6)));
        ASSERT_TRUE(passUntil([] { return sees("NpcMenu"); })) << "the hero stopped by Snik with nothing said";
        EXPECT_EQ(server.expectAmongOthers(0x3606).body, Wire().u64(rig::entity(0, 6)));
        server.reply(0x3607, Wire().str("Fresh wares!").u16(0));
        pass(0.5f);
        EXPECT_EQ(text("NpcMenu/title"), "Snik");
        EXPECT_FALSE(sees("WorldMapDetailUI"));
        tap("TapButtonClose");
        settle();
        server.takeRequests();
    }
}

// A run of the map that the player replaces by a task's walk, or that the server's walk home replaces, is over: the
// map beyond the portal that the new walk leads through is none of its doing, and opens nothing by itself.
TEST_F(NavigationTest, ARunOfTheMapReplacedByAnotherWalkOpensTheMapOnNoMapItLeadsTo) {
    TaskDataWrap& tasks = quests::tasks();
    const auto startTheMapsRun = [this] {
        NotificationWorldMapAutoPath(1, 0, 30, 25).post();
        server.expect(0x9300, Wire().u16(1).u8(1).u16(30).u16(25));
        server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(13).u16(34).u8(1).u64(0));
        pass(0.3f);
        ASSERT_TRUE(WorldMapWrap::isNeedAutoOpen());
    };
    {
        SCOPED_TRACE("the walk home");
        startTheMapsRun();
        GameWorld::current()->setAutoRun(1, 31, 26);
        EXPECT_EQ(server.expectAmongOthers(0x9300).body, Wire().u16(1).u8(1).u16(31).u16(26));
        EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
        EXPECT_FALSE(WorldMapWrap::isAutoPathing());
        hero().cancelAutoRun();
        server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(13).u16(34).u8(1).u64(0));  // late: moves nobody
        settle();
        server.takeRequests();
    }
    SCOPED_TRACE("a task's walk");
    startTheMapsRun();
    const rig::WireTask errand{.id = 20, .kind = 7, .walk = rig::WireTask::walkTo(1, 31, 26)};
    server.push(0x271C, Wire().u16(1).u8(0).add(errand.wire()));
    ASSERT_TRUE(tasks.willAutoRun(tasks.getTaskById(20)));
    EXPECT_EQ(server.expectAmongOthers(0x9300).body, Wire().u16(1).u8(1).u16(31).u16(26));
    EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
    server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(13).u16(34).u8(1).u64(0));
    ASSERT_TRUE(passUntil([] { return hero().getIsSendChangeMap(); }));
    travel(rig::townMap());
    EXPECT_FALSE(sees("WorldMapDetailUI"));
}

TEST_F(NavigationTest, AScriptCanSendTheHeroToATileOfAMap) {
    EXPECT_EQ(rig::runLua("local goal = NotificationWorldMapAutoPath:create()\n"
                          "goal.mapId, goal.tileX, goal.tileY = 2, 20, 18\n"
                          "goal:post()\n"
                          "return goal:getMsgType(), NotificationWorldMapDetail:create():getMsgType()"),
              "12 10");
    server.expect(0x9300, Wire().u16(2).u8(1).u16(20).u16(18));
    EXPECT_TRUE(WorldMapWrap::isNeedAutoOpen());
}

// Without its goal map's detail the run never starts; the world map must not open for it on a later change of map,
// whether the detail went unanswered or was refused.
TEST_F(NavigationTest, AnAutoPathWhoseMapsDetailGoesUnansweredOrIsRefusedNoLongerWaitsToOpenTheMap) {
    // Refused first: a request left unanswered keeps its place, and would take the refusal of the next.
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "unanswered");
        NotificationWorldMapAutoPath::create(3, 77)->post();
        server.expect(0x3B00, Wire().u32(3));
        ASSERT_TRUE(WorldMapWrap::isNeedAutoOpen());
        if (refused) {
            server.refuse(0x3B01, "No such map");
            settle();
            EXPECT_EQ(warning(), "No such map");
        } else {
            pass(10.5f);
            settle();
            EXPECT_EQ(warning(), "The server does not answer. Please try again.");
        }
        EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
        EXPECT_FALSE(WorldMapWrap::isAutoPathing());
        pass(7.5f);
    }
}

// A run of the world map waits for its way as any question waits for its answer: the spinner shows while the hero
// stands, the player is told when the server does not answer, and the way that comes after that moves nobody, so that
// what the player taps next is done once. A way that comes in time is followed, and a refused one is told as its own.
TEST_F(NavigationTest, ARunOfTheMapWaitsForItsWayUnderTheSpinnerAndSaysWhenNoneComes) {
    openMap();
    const engine::Point start = hero().getPosition();
    tap("\"To Emberwatch\"");
    server.expect(0x9300, Wire().u16(2).u8(1).u16(4).u16(28));
    pass(1);
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the hero stands with no sign";
    pass(10);
    settle();
    EXPECT_EQ(warning(), "The server does not answer. Please try again.");
    EXPECT_EQ(hero().getAutoRunMapId(), 0) << "a run waits on for a way that is not coming";
    EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());
    server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(4).u16(28).u8(1).u64(0));
    pass(2);
    EXPECT_LT(hero().getPosition().distanceTo(start), 1) << "the late way moved the hero";
    pass(6);

    // Tapped again, the way comes in time: the wait ends with it and the hero runs.
    EXPECT_TRUE(sees("WorldMapDetailUI"));
    tap("\"To Emberwatch\"");
    server.expect(0x9300, Wire().u16(2).u8(1).u16(4).u16(28));
    server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(4).u16(28).u8(1).u64(0));
    settle();
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
    pass(1);
    EXPECT_GT(hero().getPosition().distanceTo(start), 20);
    // A far place of the map asks the map itself, and a refusal is the route's own word, told once.
    server.takeRequests();  // the hero's steps
    GameWorld::current()->setAutoRun(2, 0, 0);
    server.expect(0x9300, Wire().u16(2).u8(0).u16(0).u16(0));
    server.reply(0x9301, {}, 1);
    settle();
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
    EXPECT_NE(warning(), "The server does not answer. Please try again.");
    // The flag that names a point is read from the signed tiles: a negative one asks the map itself too.
    NewSendHandler::sendNetMsg(new RouteNetMsg(3, -2, -7));
    server.expect(0x9300, Wire().u16(3).u8(0).u16(-2).u16(-7));
}

// The way of a run runs out while a question that the game asked meanwhile still waits, and that one is answered
// after: the hero stands, and the player is told that the server did not answer, as when the way's wait ran out alone,
// once the spinner has gone and not while it still stands. A refusal of the other question keeps its own reason on the
// line, the server's word on what the player waited for last.
TEST_F(NavigationTest, AWayThatRunsOutWhileAnotherQuestionWaitsIsToldOnceThatOneIsAnswered) {
    const std::string noAnswer = "The server does not answer. Please try again.";
    openMap();
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "the other refused" : "the other answered");
        const engine::Point start = hero().getPosition();
        tap("\"To Emberwatch\"");
        server.expect(0x9300, Wire().u16(2).u8(1).u16(4).u16(28));
        pass(3);
        NewSendHandler::sendNetMsg(new NetMsgWorldMapBigMap, nullptr, true, true);
        server.expectAmongOthers(0x3B02);
        pass(6.5f);
        settle();
        EXPECT_EQ(hero().getAutoRunMapId(), 0) << "a run waits on for a way that is not coming";
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());
        EXPECT_NE(warning(), noAnswer) << "told while the player still waits";
        refused ? server.refuse(0x3B03, "Not now") : server.reply(0x3B03, Wire().u16(0));
        settle();
        EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
        EXPECT_EQ(warning(), refused ? "Not now" : noAnswer);
        pass(2);
        EXPECT_LT(hero().getPosition().distanceTo(start), 1);
        pass(6);
        server.takeRequests();
    }
}

// A way that never came, then the player taps another entry, or a way not come yet when the run is sent to another goal
// (a task's, a script's): the first way, coming late, neither ends the wait for the second nor moves the hero by its
// path; the second's own way does.
TEST_F(NavigationTest, ALateWayOfARunGivenUpOrReplacedNeitherEndsTheNextRunsWaitNorMovesTheHero) {
    for (const bool givenUp : {false, true}) {
        SCOPED_TRACE(givenUp ? "its wait ran out" : "another goal asked meanwhile");
        const engine::Point start = hero().getPosition();
        // Snik's place from the map, else the goblins' across the town.
        const rig::Tile goal = givenUp ? rig::Tile{12, 24} : rig::Tile{30, 20};
        if (givenUp) {
            openMap();
            tap("\"To Emberwatch\"");
        } else {
            GameWorld::current()->setAutoRun(2, 4, 28);
        }
        server.expect(0x9300, Wire().u16(2).u8(1).u16(4).u16(28));
        if (givenUp) {
            pass(10.5f);
            settle();
            ASSERT_EQ(warning(), "The server does not answer. Please try again.");
            pass(7.5f);
            tap("WorldMapDetailUI/\"Snik\"");
        } else {
            pass(1);
            GameWorld::current()->setAutoRun(2, 30, 20);
        }
        server.expect(0x9300, Wire().u16(2).u8(1).u16(goal.x).u16(goal.y));
        server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(4).u16(28).u8(1).u64(0));
        settle();
        EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting()) << "the first way ended the second's wait";
        pass(2);
        EXPECT_LT(hero().getPosition().distanceTo(start), 1) << "the late first way moved the hero";
        EXPECT_EQ(hero().getAutoRunMapId(), 2) << "the second run is given up";

        server.reply(0x9301, Wire().u16(2).u16(15).u16(28).u16(goal.x).u16(goal.y).u8(1).u64(0));
        settle();
        EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
        pass(1);
        EXPECT_LT(hero().getPosition().distanceTo(goal.centre()), start.distanceTo(goal.centre()) - 20)
            << "the second way is followed";
        EXPECT_NE(warning(), "The server does not answer. Please try again.");
        hero().cancelAutoRun();
        pass(7.5f);
        server.takeRequests();  // the hero's steps
    }
}

TEST_F(NavigationTest, TheGuildsThatHoldMapsAreNamedOnBothWindows) {
    openMap();
    EXPECT_FALSE(sees("WorldMapDetailUI/jdzk"));
    server.reply(0xD09C, Wire().u16(2).str("Ember Wolves").u8(3).u32(2).str("Ash Crows").u8(255).u32(3));
    settle();
    EXPECT_TRUE(sees("WorldMapDetailUI/jdzk"));
    EXPECT_FALSE(sees("WorldMapDetailUI/wz"));

    openOverview(openSlots());
    EXPECT_FALSE(sees("WorldMapBigMapUI/d1"));
    EXPECT_TRUE(sees("WorldMapBigMapUI/d2/\"Ember Wolves\""));
    EXPECT_TRUE(sees("WorldMapBigMapUI/d3/\"Ash Crows\""));

    tap("map3");
    server.expect(0x3B00, Wire().u32(3));
    settle();
    EXPECT_FALSE(sees("WorldMapBigMapUI"));
}

TEST_F(NavigationTest, TheOverviewPointsAtTheHerosMapOnceAndNamesHisOwnGuildInYellow) {
    MainController::userData->setLegionName("Ash Crows");
    openMap();
    server.reply(0xD09C, Wire().u16(2).str("Ember Wolves").u8(3).u32(2).str("Ash Crows").u8(4).u32(3));
    openOverview(openSlots());

    const auto colour = [](const char* plate) {
        return node<ui::UEPLabel>(std::string("WorldMapBigMapUI/") + plate + "/tx1")->getLabel()->getColor();
    };
    EXPECT_EQ(colour("d2"), engine::Color3B(255, 255, 255));
    EXPECT_EQ(colour("d3"), engine::Color3B(255, 255, 0));

    // Asking again is answered from memory, and redraws the same arrow.
    LocalCookie::request(new NetMsgWorldMapBigMap);
    settle();
    const engine::Node* canvas = node("WorldMapBigMapUI/nk");
    const engine::Node* here = node("WorldMapBigMapUI/map2");
    int arrows = 0;
    canvas->forEachChild([&](const engine::Node* child) { arrows += child->getTag() == 101 ? 1 : 0; });
    EXPECT_EQ(arrows, 1);
    const engine::Node* arrow = canvas->getChildByTag(101);
    ASSERT_TRUE(arrow);
    EXPECT_TRUE(arrow->isVisible());
    const engine::Size size = here->getContentSize();
    EXPECT_EQ(arrow->getPosition(), here->getPosition() + engine::Point(size.width / 2, size.height / 2 - 20));
    server.expectNothing();
}

TEST_F(NavigationTest, TheOverviewExplainsMapsThatCannotBeShown) {
    openMap();
    openOverview(Wire().u16(1).u32(3).u8(1).u32(0).str("too soon"));
    tap("map3");
    EXPECT_EQ(warning(), "That way is closed: too soon");
    tap("map1");
    EXPECT_EQ(warning(), "Nobody has been there yet.");
    server.expectNothing();
}

TEST_F(NavigationTest, EachSpecialMapHasItsOwnWayOut) {
    const std::pair<MapType, uint16_t> ways[] = {
        {kMapTypeUndercity, 0x430B},      {kMapTypeArena, 0x5C2B},     {kMapTypeLegion, 0x3874},
        {kMapTypeLegionDefender, 0x38B7}, {kMapTypTrialTower, 0x6C06},
    };
    EXPECT_FALSE(sees("TouchSmallMap/ss2"));
    travel({.mapType = kMapTypeUndercity});
    EXPECT_FALSE(sees(kMapButton));
    for (const auto& [map, request] : ways) {
        MainController::userData->setMapType(map);
        tap("TouchSmallMap/ss2");
        settle();
        tap("PopUpUI/but1");
        settle();
        server.expectAmongOthers(request);
        server.reply(request + 1, {}, 1);
    }
}

TEST_F(NavigationTest, TheWorldMapIsOnlyForOrdinaryMaps) {
    for (const auto& [map, warning] : {std::pair{kMapTypeWorldBoss, "There is no map of this place."},
                                       {kMapTypeUnderTemple, "There is no map of this place."},
                                       {kMapTypeLegionRaid, "There is no map of a guild raid."}}) {
        MainController::userData->setMapType(map);
        tap(kMapButton);
        settle();
        EXPECT_EQ(NavigationTest::warning(), warning);
        EXPECT_FALSE(sees("WorldMapDetailUI"));
    }
    server.expectNothing();
}

TEST_F(NavigationTest, SomeBattlesCannotBeLeftInAFightAndARaidIsLeftByTheWayOfTheMapAtTheAnswer) {
    travel({.mapType = kMapTypeLegionhold});
    hero().setBattle(true);
    tap("TouchSmallMap/ss2");
    settle();
    EXPECT_EQ(warning(), "You cannot leave in a fight.");
    EXPECT_FALSE(sees("PopUpUI"));

    for (const auto& [answeredOn, request] : {std::pair{kMapTypeLegionRaid, 0x3887}, {kMapTypeLegion, 0x3874}}) {
        MainController::userData->setMapType(kMapTypeLegionRaid);
        tap("TouchSmallMap/ss2");
        settle();
        MainController::userData->setMapType(answeredOn);
        tap("PopUpUI/but1");
        settle();
        server.expectAmongOthers(static_cast<uint16_t>(request));
    }
}

TEST_F(NavigationTest, TheArrowsShowUntilShortlyAfterTheHeroHasArrived) {
    GameWayArrow& arrows = *GameWayArrow::GetInstance();
    arrows.setArrows({496, 700}, false, 0);
    const engine::Node* pointer = arrows.getChildren().back();
    pass(3);
    EXPECT_TRUE(pointer->isVisible());
    world().setPosition(&hero(), {496, 720});
    pass(1.5f);
    EXPECT_TRUE(pointer->isVisible());
    pass(1);
    EXPECT_FALSE(pointer->isVisible());
}

TEST_F(NavigationTest, ThePointingArrowTurnsTowardsTheTarget) {
    GameWayArrow& arrows = *GameWayArrow::GetInstance();
    const engine::Point hero = world().user->getPosition();
    const std::pair<engine::Point, float> turns[] = {
        {{200, 0}, 0}, {{0, 200}, 90}, {{-200, 0}, 180}, {{0, -200}, 270}, {{-200, -200}, 225}, {{200, 200}, 45},
    };
    for (const auto& [offset, rotation] : turns) {
        arrows.setArrows(hero + offset, false, 0);
        frames();
        const float turned = arrows.getChildren().back()->getRotation();
        EXPECT_NEAR(std::fmod(turned + 360, 360), rotation, 0.01) << offset.x << ", " << offset.y;
    }
}

TEST(WorldMapWrapTest, AnNpcsFunctionsAreReadFromTheTopBitDownSkippingTwo) {
    const std::pair<uint32_t, std::vector<int>> flags[] = {
        {0, {}}, {0x80000001, {0}}, {0x6, {28, 29}}, {0x8, {}}, {0x10, {27}}, {0x40000010, {1, 27}},
    };
    for (const auto& [mask, functions] : flags) {
        EXPECT_EQ(WorldMapWrap::convertNpcFuncFlag(mask), functions) << std::hex << mask;
    }
}

TEST_F(NavigationTest, ARuneIsStagedOnceAndTheMapZoomsBack) {
    struct Caster : WorldMapEffectListener {
        void worldMapEffectCallback(SkillFast*) override { ++casts; }
        int casts = 0;
    } caster;
    const auto zoom = [] { return world().gameMap->getMap()->getScaleX(); };
    const float before = zoom();
    WorldMapEffect& effect = *WorldMapEffect::getInstance();
    effect.useSkillAnimation(WorldMapEffect::kZoomAndFlash, &caster, nullptr);
    effect.useSkillAnimation(WorldMapEffect::kFlashOnly, &caster, nullptr);
    pass(0.3f);
    EXPECT_FLOAT_EQ(zoom(), 1.3f * before);
    pass(2);
    EXPECT_FLOAT_EQ(zoom(), before);
    EXPECT_EQ(caster.casts, 1);

    effect.useSkillAnimation(&caster, nullptr);
    EXPECT_TRUE(passUntil([&] { return caster.casts == 2; }));
}

TEST_F(NavigationTest, ASkillWithAFireOfItsOwnIsHandedBackBeforeTheMapZoomsOut) {
    struct Caster : WorldMapEffectListener {
        void worldMapEffectCallback(SkillFast* skill) override { told = skill; }
        SkillFast* told = nullptr;
    } caster;
    for (const auto& [fire, seconds] : {std::pair{0, 0.9f}, {7, 0.6f}}) {
        const engine::Ref<SkillFast> skill = engine::makeRef<SkillFast>();
        skill->getSkillDisplay()->setFireEffectRes(fire);
        caster.told = nullptr;
        WorldMapEffect::getInstance()->useSkillAnimation(WorldMapEffect::kZoomAndFlash, &caster, skill);
        pass(seconds - 0.05f);
        EXPECT_EQ(caster.told, nullptr) << fire;
        pass(0.1f);
        EXPECT_EQ(caster.told, skill.get()) << fire;
        pass(1);
    }
}

// A map's detail may carry thousands of entries: the list builds a screen of rows, which show each entry as it scrolls
// in with the look of its kind, and a tap far down sends the hero to the entry shown there. The picture marks no more
// than a map holds in play.
TEST_F(NavigationTest, AFullFrameOfEntriesBuildsAScreenOfRowsAndATapFarDownRunsToItsEntry) {
    const int count = openFullMap();
    ASSERT_GT(count, 2000);
    const rig::Pane rows = list();
    expectAScreenOfRows(rows);
    EXPECT_LT(node("WorldMapPath")->getParent()->getChildrenCount(), 200);

    const auto colour = [](const ui::Descendants& row, const char* label) {
        return row.find<vl_uiedit::UELabel>(label)->getLabel()->getColor();
    };
    const auto iconX = [](const ui::Descendants& row) { return row.getUEImageBox("tb")->getPositionX(); };
    const ui::Descendants top = scrollTo(rows, 0);
    const engine::Color3B layoutColour = colour(ui::Descendants(rows.view->getComponentByTag(2)), "name");
    const float iconBase = iconX(ui::Descendants(rows.view->getComponentByTag(2)));
    const auto foeColour = engine::Color3B::fromRGB(UtilExt::kTextRed);  // the red that can be read on the rows
    EXPECT_NE(layoutColour, foeColour);
    EXPECT_EQ(iconX(top), iconBase + 76);

    for (const int first : {count - 3, 1500, 700, 0}) {
        scrollTo(rows, first);
        for (int entry = first; entry < first + 3; ++entry) {
            SCOPED_TRACE(entry);
            const ui::Descendants row(rows.view->getComponentByTag(entry));
            ASSERT_NE(row.getUENode("name"), nullptr);
            EXPECT_EQ(row.getText("name"), entryName(entry));
            EXPECT_EQ(row.getUENode("xuanzhong")->getTag(), entry);
            const bool isFoe = entry % 3 == 1;
            EXPECT_EQ(row.getText("title"), isFoe ? "Lv." + std::to_string(entry % 100) : "");
            EXPECT_EQ(colour(row, "name"), isFoe ? foeColour : layoutColour);
            EXPECT_EQ(iconX(row), entry % 3 == 0 ? iconBase + 76 : iconBase);
        }
    }

    const int far = 1501;  // a foe on tile (29, 23)
    scrollTo(rows, far - 1);
    tapIn(rows, far, "xuanzhong");
    server.expect(0x9300, Wire().u16(2).u8(1).u16(far % 64).u16(far / 64 % 48));
    server.reply(0x9301, {}, 1);
    EXPECT_TRUE(ui::Descendants(rows.view->getComponentByTag(far)).isChecked("xuanzhong"));
    tapIn(rows, far, "xuanzhong");
    server.expectNothing();

    // The choice stays with its entry as the list scrolls, and a run to a point of the map takes it back.
    EXPECT_FALSE(scrollTo(rows, 0).isChecked("xuanzhong"));
    EXPECT_TRUE(scrollTo(rows, far).isChecked("xuanzhong"));
    scrollTo(rows, 0);
    const engine::Node* picture = node("WorldMapPath");
    tapAt(picture->convertToWorldSpace({picture->getContentSize().width / 2, picture->getContentSize().height / 2}));
    server.expect(0x9300);
    server.reply(0x9301, {}, 1);
    EXPECT_FALSE(scrollTo(rows, far).isChecked("xuanzhong"));
    tapIn(rows, far, "xuanzhong");
    server.expect(0x9300, Wire().u16(2).u8(1).u16(far % 64).u16(far / 64 % 48));
}

// An NPC whose only function has no icon in the map's file is marked as a plain NPC: the gap in that file is
// expected, not a text missing on the screen.
TEST_F(NavigationTest, AnNpcWhoseFunctionHasNoIconIsMarkedPlainWithoutAFault) {
    Wire body = Wire().u16(1);
    body.u32(2001).u8(0).u32(0x40000000).u16(1).str("Snik").u8(12).u8(24).str("");
    openMapWith(body.u16(0).u32(2).u16(64).u16(48));
    EXPECT_TRUE(sees("\"Snik\""));
    EXPECT_THAT(faults.take(), testing::IsEmpty());
}

}  // namespace
}  // namespace velora
