#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/items/ExtendPackSize.h"
#include "Classes/items/ItemDetail.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/PacksackFilter.h"
#include "Classes/items/RoleBag.h"
#include "Classes/items/StorePack.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/sprites/ColorLayer.h"
#include "platform/engine/sprites/ProgressTimer.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/RoleWire.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using rig::WireItem;
using Type = tEPackBagType;

engine::Ref<Pack> packOf(Type type, uint16_t unlocked, const std::vector<WireItem>& items) {
    return Pack::createWithFullPackage(rig::receivedPackage(0, rig::fullBag(64, unlocked, items)).get(), type);
}

class BagWindowTest : public rig::GameTest {
protected:
    BagWindowTest() {
        rig::player().setPacksack(packOf(Type::Bag, 40, {potion}));
        rig::player().setFashionPacksack(packOf(Type::FashionBag, 40, {}));
        rig::player().setEquipPack(packOf(Type::WornEquipment, 12, {}));
        rig::player().setEquipFashionPack(packOf(Type::WornFashion, 5, {}));
    }

    /// Drags the bag's first item onto the hero, as the player puts it on, and sees the put-on asked.
    void putTheFirstItemOn() {
        const Packsack& grid = openBag();
        const ItemShow* cell = grid.getItemShowWithUiPos(1);
        press(cell->convertToWorldSpace(cell->getContentSize().center()));
        frames(90);
        moveTo(centre("xnk"));
        lift(centre("xnk"));
        settle();
        server.expect(0x2802, Wire().u16(1).u64(70));
    }

    Packsack& openBag() {
        open(RoleBag::create());
        server.expect(0x2513);
        if (!rig::player().getPacksack()->getItemAndDetail(1)->getDetailData()) {
            server.expect(0x2509);
            server.reply(0x250A, potion.plainDetail());
        }
        server.expect(0x3517);
        server.reply(0x2514, Wire().u32(0));

        return *Packsack::getPacksack(Type::Bag).back();
    }

    void tapCell(const Packsack& grid, int uiPos) {
        const ItemShow* cell = grid.getItemShowWithUiPos(uiPos);
        tapAt(cell->convertToWorldSpace(cell->getContentSize().center()));
        settle();
    }

    const WireItem potion{.pos = 1, .uId = 70, .num = 5, .actionFlags = kActionUse | kActionDrop, .isNew = 1};
};

TEST_F(BagWindowTest, ANewItemIsReportedSeenOnceAndItsDetailOpensOnce) {
    const Packsack& grid = openBag();
    tapCell(grid, 1);
    server.expect(0x2530, Wire().u16(1).u64(70));
    EXPECT_FALSE(grid.getItemShowWithUiPos(1)->isNewIcon());

    tapCell(grid, 1);
    server.expectNothing();
    EXPECT_EQ(count("ItemDetail"), 1u);
    tapCell(grid, 3);
    EXPECT_FALSE(sees("ItemDetail"));
}

TEST_F(BagWindowTest, TwoGridsOverOneBagGrowItOnce) {
    const Packsack& first = openBag();
    const Packsack& second = openBag();
    server.push(0x250E, Wire().u8(3));

    EXPECT_EQ(rig::player().getPacksack()->getTotalUnlockedSize(), 43);
    for (const Packsack* grid : {&first, &second}) {
        EXPECT_FALSE(grid->getItemShowWithUiPos(42)->getIsLock());
        EXPECT_TRUE(grid->getItemShowWithUiPos(43)->getIsLock());
    }
}

TEST_F(BagWindowTest, EachSetKeepsItsPage) {
    const Packsack& grid = openBag();
    const auto pageAfter = [&](const char* button) {
        tap(button);
        frames(60);
        return grid.getPageIndex();
    };
    EXPECT_EQ(pageAfter("but3"), 2);
    EXPECT_EQ(pageAfter("uitabview1"), 0);
    EXPECT_EQ(grid.getPackType(), Type::FashionBag);
    EXPECT_EQ(pageAfter("uitabview"), 2);
}

TEST_F(BagWindowTest, ASwitchDuringAPageTurnStillOpensTheOtherSetOnItsOwnPage) {
    const Packsack& grid = openBag();
    tap("but3");
    frames(5);
    tap("uitabview1");
    frames(60);
    EXPECT_EQ(grid.getPackType(), Type::FashionBag);
    EXPECT_EQ(grid.getPageIndex(), 0);
}

TEST_F(BagWindowTest, SortingKeepsKnownDetailsAndThenWaits) {
    openBag();
    tap("zl");
    server.expect(0x2502);
    WireItem moved = potion;
    moved.pos = 0;
    server.reply(0x2503, rig::fullBag(64, 40, {moved}).u32(3));
    EXPECT_NE(rig::player().getPacksack()->getItemAndDetail(0)->getDetailData(), nullptr);

    settle();
    tap("zl");
    server.expectNothing();
    pass(3);
    tap("zl");
    server.expect(0x2502);
}

engine::ProgressTimer* dialIn(engine::Node* node) {
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (auto* timer = dynamic_cast<engine::ProgressTimer*>(child.get())) {
            return timer;
        }
        if (engine::ProgressTimer* timer = dialIn(child.get())) {
            return timer;
        }
    }
    return nullptr;
}

TEST_F(BagWindowTest, TheSortDialShadesTheButtonAndNothingAroundIt) {
    openBag();
    settle();
    engine::Node* button = node("zl");
    ASSERT_TRUE(button->isVisible());
    engine::ProgressTimer* dial = dialIn(button);
    ASSERT_NE(dial, nullptr);
    // The round dial, only flipped: it is cut to the button rather than squashed into it.
    EXPECT_EQ(dial->getScaleX(), 1);
    EXPECT_EQ(dial->getScaleY(), -1);
    const engine::Size face = button->getContentSize();
    ASSERT_GT(dial->getContentSize().height, face.height);
    // A white ground round the button, on which a shade that strays out of it would show.
    const engine::Rect box = button->boundingBox();
    auto* ground = engine::ColorLayer::create({255, 255, 255, 255}, box.size.width + 40, box.size.height + 40);
    ground->setPosition(box.getMinX() - 20, box.getMinY() - 20);
    button->getParent()->addChild(ground, -1);
    const engine::Point points[] = {
        button->convertToWorldSpace(face.center()),
        button->convertToWorldSpace({face.width / 2, face.height + 3}),
        button->convertToWorldSpace({face.width / 2, -3}),
    };
    Pack* pack = rig::player().getPacksack();
    pack->setPackCoolTime(0);
    std::vector<uint32_t> clear;
    for (const engine::Point& point : points) {
        clear.push_back(pixel(point));
    }
    // A sort just made: the whole wait is still to run.
    pack->setPackCDTime(10);
    pack->setPackCoolTime(10);
    EXPECT_NE(pixel(points[0]), clear[0]);
    EXPECT_EQ(pixel(points[1]), clear[1]) << "above the button";
    EXPECT_EQ(pixel(points[2]), clear[2]) << "below the button";
}

TEST_F(BagWindowTest, ItemsDraggedBetweenBagAndWarehouseMoveWhole) {
    open(StorePack::create(9));
    server.expect(0x2900, Wire().u64(9));
    server.reply(0x2901, rig::fullBag(60, 20, {{.pos = 2, .uId = 80, .num = 3}}));
    settle();
    server.takeRequests();

    const auto drag = [&](tEPackBagType from, int uiPos, const char* area) {
        const ItemShow* cell = Packsack::getPacksack(from).back()->getItemShowWithUiPos(uiPos);
        press(cell->convertToWorldSpace(cell->getContentSize().center()));
        frames(90);
        moveTo(centre(area));
        lift(centre(area));
    };
    drag(Type::Bag, 1, "dgk");
    server.expect(0x2909, Wire().u64(9).u16(1).u64(70).u16(5));
    server.reply(0x290A);
    drag(Type::Warehouse, 2, "wk");
    server.expect(0x290B, Wire().u64(9).u16(2).u64(80).u16(3));
}

TEST_F(BagWindowTest, AnItemDroppedOnTheWornSideIsPutOnAndOnItsOwnSideStays) {
    const Packsack& grid = openBag();
    const ItemShow* cell = grid.getItemShowWithUiPos(1);
    const auto dropOn = [&](const char* area) {
        press(cell->convertToWorldSpace(cell->getContentSize().center()));
        frames(90);
        moveTo(centre(area));
        lift(centre(area));
        settle();
    };
    dropOn("wk");
    server.expectNothing();
    dropOn("xnk");
    server.expect(0x2802, Wire().u16(1).u64(70));
}

// Refused while the bag shows, the put-on's reason is the bag's own line, which goes as the bag closes.
TEST_F(BagWindowTest, AnItemPutOnRefusedWhileTheBagShowsHasItsRefusalGoWithTheBag) {
    putTheFirstItemOn();
    expectARefusalThatGoesWith(*node<RoleBag>("RoleBag"), 0x2803, "Too low a level");
}

// Putting an item on is the player's question: a bag closed before its reply still has its refusal told.
TEST_F(BagWindowTest, AnItemPutOnFromABagClosedBeforeTheReplyHasItsRefusalTold) {
    putTheFirstItemOn();
    node<RoleBag>("RoleBag")->setClosedNoAppear();
    settle();
    server.takeRequests();
    server.refuse(0x2803, "Too low a level");
    settle();
    EXPECT_EQ(warning(), "Too low a level");
}

TEST_F(BagWindowTest, APopupBesideTheWarehouseTakesItsCloseButtonUntilItGoes) {
    const engine::Weak<engine::Node> warehouse = open(StorePack::create(9));
    server.expect(0x2900, Wire().u64(9));
    server.reply(0x2901, rig::fullBag(60, 20, {}));
    const auto message = engine::makeRef<VipItemDetailNetMsg>(100);
    message->setDetailCommonData(engine::makeRef<PropItemDetailCommonData>());
    ItemDetail* popup = ItemDetail::create(message);
    popup->setAlignment(ItemDetail::kAlignLeft);
    const engine::Weak<engine::Node> beside = open(popup);
    settle();

    tap("StorePack/close");
    settle();
    EXPECT_FALSE(beside);
    EXPECT_TRUE(warehouse);
    tap("StorePack/close");
    settle();
    EXPECT_FALSE(warehouse);
}

TEST_F(BagWindowTest, AWindowWhoseFirstReplyFailsCloses) {
    const engine::Weak<engine::Node> warehouse = open(StorePack::create(9));
    server.refuse(0x2901, "Closed for the night");
    const engine::Weak<engine::Node> detail = open(ItemDetail::create(new VipItemDetailNetMsg(5)));
    server.refuse(0x2B57, "No such item");
    settle();
    EXPECT_FALSE(warehouse);
    EXPECT_FALSE(detail);
}

TEST_F(BagWindowTest, TheWarehouseFeeWindowBuysForItsKeeperAndCloses) {
    const auto question = [](uint64_t keeper) {
        auto* fee = new StorePackAddSizeFeeNetMsg;
        fee->setNpcId(keeper);
        fee->setItemIndex(44);
        return fee;
    };
    const engine::Weak<engine::Node> refused = open(ExtendPackSize::create(question(5), nullptr));
    server.expect(0x290D, Wire().u64(5).u32(44));
    server.refuse(0x290E, "No such keeper");
    settle();
    EXPECT_FALSE(refused);

    const engine::Weak<engine::Node> window = open(ExtendPackSize::create(question(5), nullptr));
    server.expect(0x290D, Wire().u64(5).u32(44));
    // The question is the server's markup: the alphabet at 3,000 took 45 MB.
    server.reply(0x290E, Wire().str("Open 1 more for 2 diamonds?<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>"));
    EXPECT_THAT(text("ExtendPackSize"), testing::HasSubstr("Open 1 more for 2 diamonds?ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
    EXPECT_EQ(*rig::letterSizes(*window).rbegin(), 32);
    tap("but1");
    server.expect(0x290F, Wire().u64(5).u32(0));
    settle();
    EXPECT_FALSE(window);
}

TEST_F(BagWindowTest, AFilterPacksItsItemsAndReusesFreedCells) {
    const auto gem = [](uint16_t slot, uint8_t colour) {
        return WireItem{.pos = slot, .uId = slot, .itemType = kItemGem, .subType = colour};
    };
    const engine::Ref<Pack> bag = packOf(Type::Bag, 40, {potion, gem(5, 1), gem(9, 2), gem(3, 2)});
    PacksackCommonDataSource names;
    const Pack::SubTypes blue{2};
    const auto grid = engine::makeRef<PacksackFilter>(
        kItemGem, &blue, open(ui::UEEditDecode::getInstance()->createFromFile(RoleBag::kLayout)), &names, nullptr);
    grid->setPackData(bag, 0);
    const auto slots = [&] {
        return std::tuple(grid->uiPos2PackPos(0), grid->uiPos2PackPos(1), grid->uiPos2PackPos(2));
    };
    EXPECT_EQ(slots(), std::tuple(3, 9, Packsack::kNoSlot));

    bag->updateItem(tEPackCMDTppe::Delete, bag->getItem(3));
    bag->updatePack2Pack(tEPackCMDTppe::Add, packOf(Type::ChangeSet, 2, {gem(2, 2), gem(4, 2)}));
    EXPECT_EQ(slots(), std::tuple(2, 9, 4));
    EXPECT_FALSE(grid->getItemShowWithUiPos(2)->isEmpty());
}

/// Names a bag grid's parts as the game does, but for its page buttons, which the layout then lacks.
struct WithoutPageButtons : PacksackCommonDataSource {
    std::string ueNameWithNodeType(Packsack* grid, tEPacksackUEType kind, int index) override {
        return kind == PACKSACK_UE_PAGE_BUTTON ? "no page button"
                                               : PacksackCommonDataSource::ueNameWithNodeType(grid, kind, index);
    }
};

// A grid's page buttons tell which page shows, and its bar, along the foot of the cells as a page turns, would only lie
// over the counts of their lowest row: it shows none. A grid without them has only its bar to tell that there is more,
// and keeps it.
TEST_F(BagWindowTest, AGridShowsItsBarUnlessItsPageButtonsTellThePage) {
    PacksackCommonDataSource named;
    WithoutPageButtons unnamed;
    const std::pair<PacksackDataSource*, bool> grids[] = {{&named, false}, {&unnamed, true}};
    for (const auto& [names, showsBar] : grids) {
        ui::UESurfaceNode* layout = open(ui::UEEditDecode::getInstance()->createFromFile(RoleBag::kLayout));
        const auto* pane = dynamic_cast<vl_uiedit::UEScrollPan*>(layout->getUENode("wk"));
        ASSERT_NE(pane, nullptr);
        const auto grid = engine::makeRef<Packsack>(layout, names, nullptr);
        grid->setPackData(rig::player().getPacksack(), 0);
        EXPECT_EQ(pane->getUIScrollView()->isShowSlider(), showsBar) << showsBar;
        layout->removeFromParent();
    }
}

TEST_F(BagWindowTest, SortingByQualityReordersOnlyThatTypeAndKeepsEachItemsSlot) {
    const auto gem = [](uint16_t slot, uint8_t quality, uint8_t subType) {
        return WireItem{.pos = slot, .uId = slot, .itemType = kItemGem, .subType = subType, .quality = quality};
    };
    const engine::Ref<Pack> bag =
        packOf(Type::Bag, 40, {potion, gem(2, 2, 1), gem(3, 5, 2), gem(4, 5, 2), gem(5, 5, 1), {.pos = 6, .uId = 6}});
    bag->getItem(3)->itemLv = 10;
    bag->getItem(4)->itemLv = 30;
    bag->getItem(5)->itemLv = 10;

    PacksackFilterVertical::sortByQuality(bag, kItemGem);
    std::vector<std::pair<int16_t, uint16_t>> order;
    for (const auto& [slot, entry] : bag->getItems()) {
        order.emplace_back(slot, entry->getPropItem()->pos);
    }
    EXPECT_THAT(order, testing::ElementsAre(std::pair(1, 1), std::pair(2, 4), std::pair(3, 5), std::pair(4, 3),
                                            std::pair(5, 2), std::pair(6, 6)));
}

/// The bag and the warehouse in the game's scene, where the back key closes the window in front as the player does.
class DetailBesideABagTest : public rig::WorldTest {
protected:
    DetailBesideABagTest() {
        rig::player().setPacksack(packOf(Type::Bag, 40, {potion, elixir, charm}));
        rig::player().setFashionPacksack(packOf(Type::FashionBag, 40, {}));
        rig::player().setEquipPack(packOf(Type::WornEquipment, 12, {}));
        rig::player().setEquipFashionPack(packOf(Type::WornFashion, 5, {}));
    }

    /// The window, with the details of its items known but the charm's, which is asked again each time it is shown.
    MenuController* openWindow(bool warehouse) {
        MenuController* window = nullptr;
        if (warehouse) {
            window = open(StorePack::create(9));
            server.expect(0x2900, Wire().u64(9));
            server.reply(0x2901, rig::fullBag(60, 20, {}));
        } else {
            // The bag is a page of the hero's window, whose close is the one the player sees.
            window = open(ChildMenuUI::createChildMenuUI(ChildMenuUI::kRoleFrame, ChildMenuUI::kBag));
            server.expectAmongOthers(0x2513);
            server.reply(0x2514, Wire().u32(0));
        }
        for (const WireItem& item : {potion, elixir}) {
            if (!rig::player().getPacksack()->getItemAndDetail(item.pos)->getDetailData()) {
                server.expectAmongOthers(0x2509);
                server.reply(0x250A, item.plainDetail());
            }
        }
        settle();
        server.takeRequests();
        return window;
    }

    /// A finger lifted over a cell of the bag's grid, the detail that it opens left to grow.
    void touchCell(uint16_t slot) {
        const ItemShow* cell = Packsack::getPacksack(Type::Bag).back()->getItemShowWithUiPos(slot);
        tapAt(cell->convertToWorldSpace(cell->getContentSize().center()));
    }

    /// The player leaves by the window's close, or by the back key.
    void leave(bool warehouse, bool byKey) {
        if (byKey) {
            pressBack();
        } else {
            tap(warehouse ? "StorePack/close" : "ChildMenuUI/close");
        }
    }

    const WireItem potion{.pos = 1, .uId = 70, .num = 5, .actionFlags = kActionUse};
    const WireItem elixir{.pos = 2, .uId = 71, .name = "Elixir", .actionFlags = kActionUse};
    const WireItem charm{.pos = 3, .uId = 72, .name = "Charm", .itemType = kItemPower, .actionFlags = kActionUse};
};

// A detail beside the bag or the warehouse has no close of its own: the close of the window beside it, touched or by
// the back key, shuts the detail alone, and the next shuts the window. The key does so from the moment the detail
// shows; a finger cannot touch while a window grows.
TEST_F(DetailBesideABagTest, TheCloseOfTheWindowBesideShutsTheDetailAloneFromTheMomentItShows) {
    const struct {
        const char* way;
        bool warehouse;
        bool byKey;
        bool grown;
    } cases[] = {
        {"the hero window's close", false, false, true},
        {"the back key over the bag", false, true, true},
        {"the back key over the bag while the detail grows", false, true, false},
        {"the warehouse's close", true, false, true},
        {"the back key over the warehouse", true, true, true},
        {"the back key over the warehouse while the detail grows", true, true, false},
    };
    for (const auto& [way, warehouse, byKey, grown] : cases) {
        SCOPED_TRACE(way);
        const engine::Weak<MenuController> window = openWindow(warehouse);
        touchCell(potion.pos);
        ASSERT_TRUE(sees("ItemDetail"));
        grown ? settle() : frames(2);
        const engine::Weak<ItemDetail> detail = node<ItemDetail>("ItemDetail");
        leave(warehouse, byKey);
        settle();
        EXPECT_FALSE(detail) << "the detail stays";
        const bool stays = window && !window->isLeaving();
        EXPECT_TRUE(stays) << "the window went with its detail";
        if (stays) {
            leave(warehouse, byKey);
            settle();
            EXPECT_FALSE(window) << "the window stays";
        }
        gameScene().removeAllUIComponent();
        settle();
    }
}

// The warehouse's details stand in the middle and take every touch beside them: a touch on a cell of the other grid
// shuts the detail that shows, and opens nothing, so one detail shows at a time and the close, the warehouse's or the
// back key, is the one detail's, then the warehouse's.
TEST_F(DetailBesideABagTest, TheWarehouseShowsOneDetailAtATime) {
    const WireItem stored{.pos = 0, .uId = 80, .name = "Iron Scrap"};
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the back key" : "the warehouse's close");
        const engine::Weak<MenuController> warehouse = open(StorePack::create(9));
        server.expect(0x2900, Wire().u64(9));
        server.reply(0x2901, rig::fullBag(60, 20, {stored}));
        settle();
        // The details asked for as the cells are touched: the potion's from the bag, the scrap's from the warehouse.
        const auto answer = [&] {
            for (const rig::ClientFrame& asked : server.takeRequests()) {
                if (asked.type == 0x2509) {
                    server.reply(0x250A, potion.plainDetail());
                } else if (asked.type == 0x2907) {
                    server.reply(0x2908, stored.plainDetail());
                }
            }
            settle();
        };
        touchCell(potion.pos);
        answer();
        ASSERT_EQ(count("ItemDetail"), 1u);
        tap("dgk/ItemShow[0]");
        answer();
        EXPECT_EQ(count("ItemDetail"), 0u) << "a second detail over the first";
        tap("dgk/ItemShow[0]");
        answer();
        ASSERT_EQ(count("ItemDetail"), 1u);
        EXPECT_EQ(node<ItemDetail>("ItemDetail")->getDetail()->uId, stored.uId);

        leave(true, byKey);
        settle();
        EXPECT_FALSE(sees("ItemDetail"));
        ASSERT_TRUE(warehouse && !warehouse->isLeaving()) << "the warehouse went with its detail";
        leave(true, byKey);
        settle();
        EXPECT_FALSE(warehouse) << "the warehouse stays";
        gameScene().removeAllUIComponent();
        settle();
    }
}

// The same for a detail built as it grows: one whose record comes after it opens, as a power item's, which is asked
// again each time, and the detail of a second item that takes the place of the first.
TEST_F(DetailBesideABagTest, TheBackKeyShutsADetailBuiltAsItGrowsAlone) {
    for (const bool secondItem : {false, true}) {
        SCOPED_TRACE(secondItem ? "a second item" : "a record that comes after the detail opens");
        const engine::Weak<MenuController> bag = openWindow(false);
        if (secondItem) {
            touchCell(potion.pos);
            settle();
            touchCell(elixir.pos);
        } else {
            touchCell(charm.pos);
            server.expect(0x2509, Wire().u16(charm.pos).u64(charm.uId));
            server.reply(0x250A, charm.detailHead().u16(10).u16(5).u16(100).u8(0));
        }
        frames(2);
        ASSERT_EQ(count("ItemDetail"), 1u);
        EXPECT_EQ(node<ItemDetail>("ItemDetail")->getDetail()->uId, secondItem ? elixir.uId : charm.uId);
        pressBack();
        settle();
        EXPECT_FALSE(sees("ItemDetail"));
        EXPECT_TRUE(bag && !bag->isLeaving()) << "the bag went with the detail";
        gameScene().removeAllUIComponent();
        settle();
    }
}

}  // namespace
}  // namespace velora
