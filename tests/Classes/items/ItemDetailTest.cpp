#include "Classes/items/ItemDetail.h"

#include <algorithm>
#include <functional>
#include <set>

#include "Classes/app/config/GlobalConfig.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/items/ItemArt.h"
#include "Classes/items/ItemObtain.h"
#include "Classes/items/ItemShow.h"
#include "Classes/items/Packsack.h"
#include "Classes/player/records/UserData.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/game/BackKey.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/Messages.h"
#include "tests/support/game/WorldTest.h"
#include "ui/Layout.h"
#include "ui/scroll/UIScrollViewExt.h"
#include "velorasoft/core/documents/IniSimpleTool.h"
#include "velorasoft/text/TextLayer.h"
#include "velorasoft/ui/PanelContainer.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using rig::Wire;
using testing::HasSubstr;

struct Buttons : ItemDetailFunctionSource {
    tEItemDetaiBtnType bindButton(const std::string& name, ItemDetailTempNetMsg*) override { return types[name]; }
    std::map<std::string, tEItemDetaiBtnType> types;
};

/// The item that a detail shows, five potions at ten unless a test says otherwise, and the buttons that its server
/// binds.
struct ShownItem {
    ShownItem() {
        detail->name = "Potion";
        detail->itemType = 2;
        detail->num = 5;
        detail->price = 10;
    }

    /// The server's detail of the item in slot 3 with the id 70.
    template <class Request = EquipBagItemDetailNetMsg>
    engine::Ref<Request> request() const {
        const auto message = engine::makeRef<Request>(3, 70);
        message->setDetailCommonData(detail);
        return message;
    }

    engine::Ref<PropItemDetailCommonData> detail = engine::makeRef<PropItemDetailCommonData>();
    Buttons buttons;
};

class ItemDetailTest : public rig::GameTest, protected ShownItem {
protected:
    /// Of the item in slot 3 with the id 70.
    template <class Request = EquipBagItemDetailNetMsg>
    ItemDetail* openDetail(std::map<std::string, tEItemDetaiBtnType> types = {}, const std::string& linkBtn = {}) {
        buttons.types = std::move(types);
        return open(ItemDetail::create(request<Request>(), &buttons, linkBtn));
    }
};

/// A name whose letters the server asks for at a size of thousands: each glyph is a picture, and the alphabet took
/// 45 MB. What precedes them takes the size of the detail's own markup around the name.
constexpr const char* kOutsize = "Potion:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f>";

// A mercenary's piece's effects are the server's markup: the detail's own markup around them keeps its size. An item's
// name is a name, whatever signs it holds: it is shown as written, in the detail's own size.
TEST_F(ItemDetailTest, TheServersEffectsShowNoLargerThanAChatLineAndANameShowsAsWritten) {
    struct Case {
        const char* what;
        std::function<void(PropItemDetailCommonData&)> make;
        int largest;
        std::string shown;
    };
    const Case cases[] = {
        {"a name", [](PropItemDetailCommonData& item) { item.name = kOutsize; }, 22, kOutsize},
        {"a mercenary's piece",
         [](PropItemDetailCommonData& item) {
             item.itemType = kItemMercenaryEquipment;
             item.name = "Potion";
             item.mercenaryEquip = std::make_unique<MercenaryEquipDetail>();
             item.mercenaryEquip->setMaxExp(100);
             item.mercenaryEquip->setItemEffectContent(std::string(kOutsize) + " +{0%s}");
             item.mercenaryEquip->setItemEffectValue("2");
         },
         32, "Potion:ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
    };
    for (const auto& [what, make, largest, shown] : cases) {
        detail = engine::makeRef<PropItemDetailCommonData>();
        make(*detail);
        const ItemDetail* window = openDetail();
        const std::set<float> sizes = rig::letterSizes(*window);
        ASSERT_FALSE(sizes.empty()) << what;
        EXPECT_EQ(*sizes.rbegin(), largest) << what;
        EXPECT_TRUE(sizes.contains(22)) << what;
        EXPECT_THAT(text("ItemDetail"), HasSubstr(shown)) << what;
    }
}

// A mercenary's piece's name is the server's: markup, brackets and the signs of the span markup in it are its letters,
// shown as written in the piece's title at the title's own size.
TEST_F(ItemDetailTest, APiecesTitleShowsItsNameAsWritten) {
    const std::string name = "<f size=\"30\">[Po|x]</f><br/>";
    detail->itemType = kItemMercenaryEquipment;
    detail->name = name;
    detail->mercenaryEquip = std::make_unique<MercenaryEquipDetail>();
    detail->mercenaryEquip->setMaxExp(100);
    openDetail();
    EXPECT_THAT(text("ItemDetail"), HasSubstr(name));
    EXPECT_LE(*rig::letterSizes(*node("ItemDetail")).rbegin(), 24);
}

// A recipe's materials are a section of its own that the detail leaves out: the detail reply never lists them. Built
// alone, it names the target and each material as written, with what the player has of each against what it needs.
TEST_F(ItemDetailTest, ARecipesMaterialsAreASectionThatTheDetailLeavesOut) {
    const std::string blade = "<f size=\"40\">Ember</f> Blade";
    detail->itemType = kItemComposeMaterial;
    detail->name = "Blade Recipe";
    COMPOSE_MATERIAL& recipe = detail->compose;
    recipe.hasTarget = true;
    recipe.target = {.icon = 3, .quality = 2, .name = blade, .strengLv = 5};
    recipe.itemMaterials = {{.icon = 4, .quality = 1, .name = "[Iron|Ore]", .haveNum = 2, .needNum = 3},
                            {.icon = 5, .quality = 1, .name = "Coal", .haveNum = 4, .needNum = 4}};
    recipe.money = 250;
    ItemDetail* window = openDetail();
    EXPECT_THAT(text("ItemDetail"), testing::Not(HasSubstr("Coal")));

    vl::UICompoment* section = window->createMaterial();
    ASSERT_NE(section, nullptr);
    window->addChild(section);
    const std::string shown = text("ItemDetail");
    for (const std::string& part :
         {blade, std::string("[Iron|Ore]"), std::string("Coal"), std::string("250"), std::string("It takes:")}) {
        EXPECT_THAT(shown, HasSubstr(part));
    }
    EXPECT_LE(*rig::letterSizes(*section).rbegin(), 24);
    const auto colour = [](const char* count) {
        return node<engine::Label>(std::string("ItemDetail/\"") + count + "\"")->getColor().toRGB();
    };
    // No piece of gear is listed to become the target, nor enough ore; of coal there is enough.
    EXPECT_EQ(colour("0/1"), UtilExt::kTextRed.rgb);
    EXPECT_EQ(colour("2/3"), UtilExt::kTextRed.rgb);
    EXPECT_EQ(colour("4/4"), 0xFFFFFFu);

    detail->itemType = 2;
    EXPECT_EQ(window->createMaterial(), nullptr);
}

/// The first view of scrolled components below `node`, or null.
vl::UIScrollView* listIn(engine::Node* node) {
    if (auto* view = dynamic_cast<vl::UIScrollView*>(node)) {
        return view;
    }
    for (const engine::Ref<engine::Node>& child : node->getChildren()) {
        if (vl::UIScrollView* found = listIn(child.get())) {
            return found;
        }
    }
    return nullptr;
}

// A blade's detail runs on under its list's foot, so that the list shows its bar for some seconds as the detail opens;
// the bar is pale, each pixel of it a little white laid over what the player sees there once it has gone, and "Weapon"
// beside the name ends a clear gap short of it: no letter of the kind lies under the bar, nor in the eight pixels
// before it (a gap of six points from the box of the letters, which holds their outline), where the kind would read as
// run into the bar, as it did four pixels short of it.
TEST_F(ItemDetailTest, TheKindBesideTheNameEndsShortOfTheListsPaleBar) {
    detail->name = "Ember Blade";
    detail->itemType = kItemEquipment;
    detail->equip.equipPos = 1;
    detail->equip.needSex = EquipAttrbute::kEitherSex;
    detail->attrs = {{"", 104, 30, 42}, {"", 105, 42, 42}, {"", 4, 5, 5}};
    detail->equip.holes.resize(2);
    detail->equip.holes[0].slotType = 1;  // a red and a blue socket, which the sample's texts name
    detail->equip.holes[1].slotType = 2;
    detail->description = "Forged in Emberwatch; its edge glows when it strikes.";
    ItemDetail* popup = openDetail({{"but1", kItemBtnUse}});
    ASSERT_THAT(text("ItemDetail"), HasSubstr("Weapon"));
    const vl::UIScrollView* list = listIn(popup);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(dynamic_cast<const ui::UIScrollViewExt&>(*list).showsBarAlong(true)) << "there is more to read below";
    const auto toScreen = [&](engine::Point point) {
        return engine::Director::instance().convertToUI(list->convertToWorldSpace(point));
    };
    // The bar lies along the list's right edge, and the title with the kind is the list's first section.
    const float titleHeight = list->getComponents().at(0)->getContentSize().height;
    const engine::Point corner = toScreen({list->getContentSize().width - vl::UIScrollView::kSliderThickness, 0});
    const engine::Point opposite = toScreen({list->getContentSize().width, titleHeight});
    const auto shown = screenshot();
    frames(200);
    const auto gone = screenshot();
    const auto channel = [](uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFF); };
    int lit = 0;
    for (int y = static_cast<int>(std::min(corner.y, opposite.y)) + 1; y < std::max(corner.y, opposite.y) - 1; ++y) {
        for (int x = static_cast<int>(corner.x) + 1; x < opposite.x - 1; ++x) {
            const uint32_t under = gone.at(x, y);
            lit += channel(under, 8) > 128;
            for (const int shift : {0, 8, 16}) {
                const float blended = 0.35f * 255 + 0.65f * static_cast<float>(channel(under, shift));
                ASSERT_NEAR(channel(shown.at(x, y), shift), blended, 3) << "at " << x << ", " << y;
            }
        }
    }
    EXPECT_EQ(lit, 0) << "a letter of the kind lies under the bar";
    constexpr float kClearGap = 8;
    const engine::Point gapStart =
        toScreen({list->getContentSize().width - vl::UIScrollView::kSliderThickness - kClearGap, 0});
    int near = 0;
    for (int y = static_cast<int>(std::min(corner.y, opposite.y)) + 1; y < std::max(corner.y, opposite.y) - 1; ++y) {
        for (int x = static_cast<int>(gapStart.x); x < static_cast<int>(corner.x); ++x) {
            near += channel(gone.at(x, y), 8) > 128;
        }
    }
    EXPECT_EQ(near, 0) << "the kind ends less than a clear gap short of the bar";
}

// A material's kind is the word of its subtype: the bag's charms and scrolls have theirs. A subtype without a word
// shows its gap as "[section-key]", and the watch for missing texts is told of it as of any missing text.
TEST_F(ItemDetailTest, AMaterialsKindIsItsSubtypesWordAndAMissingWordIsAFault) {
    detail->itemType = 4;
    for (const auto& [subtype, word] : {std::pair{21, "Lucky charm"}, {22, "Enchantment scroll"}}) {
        detail->subType = subtype;
        ItemDetail* popup = openDetail();
        EXPECT_THAT(text("ItemDetail"), HasSubstr(word));
        popup->removeFromParent();
    }
    EXPECT_THAT(faults.take(), testing::IsEmpty());
    detail->subType = 99;
    openDetail();
    EXPECT_THAT(text("ItemDetail"), HasSubstr("[item_subtype-99]"));
    EXPECT_THAT(faults.take(), testing::Contains(HasSubstr("[item_subtype-99]")));
}

// A potion's detail fits its list whole: with nothing to scroll, it shows no bar, neither as it opens nor while the
// player drags it.
TEST_F(ItemDetailTest, ADetailThatItsListHoldsWholeShowsNoBar) {
    const ItemDetail* popup = openDetail({{"but1", kItemBtnUse}});
    const vl::UIScrollView* list = listIn(const_cast<ItemDetail*>(popup));
    ASSERT_NE(list, nullptr);
    ASSERT_LE(list->getEdgeOfBottom(), 0);
    EXPECT_FALSE(dynamic_cast<const ui::UIScrollViewExt&>(*list).showsBarAlong(true));
}

/// The lowest point, in the coordinates of the list's content, of what `node` and the nodes below it draw.
float lowestDrawn(const engine::Node& node, const engine::Node& content) {
    float lowest = 0;
    if (!node.isVisible()) {
        return lowest;
    }
    const engine::Size size = node.getContentSize();
    if (size.width > 0 && size.height > 0) {
        for (const engine::Point corner : {engine::Point{0, 0}, engine::Point{size.width, size.height}}) {
            lowest = std::max(lowest, content.convertToNodeSpace(node.convertToWorldSpace(corner)).y);
        }
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        lowest = std::max(lowest, lowestDrawn(*child, content));
    }
    return lowest;
}

// A list shows its bar only where it holds more than it shows: a potion's detail whose words end just above the list's
// foot shows none, for the gap that each section keeps before the next is no room to scroll to after the last; and
// one whose words run just past its foot shows it.
TEST_F(ItemDetailTest, TheListShowsItsBarWhereItsWordsRunPastItsFootAndNotWhereOnlyTheLastGapWould) {
    detail->description = "A red draught that closes wounds.";
    detail->prop.cdTime = 30;
    ItemDetail* popup = openDetail({{"but1", kItemBtnUse}});
    auto* list = dynamic_cast<ui::UIScrollViewExt*>(listIn(popup));
    ASSERT_NE(list, nullptr);
    const engine::Node& content = *list->getPanContainer();
    float lowest = 0;
    for (const engine::Ref<engine::Node>& section : content.getChildren()) {
        for (const engine::Ref<engine::Node>& drawn : section->getChildren()) {
            lowest = std::max(lowest, lowestDrawn(*drawn, content));
        }
    }
    ASSERT_GT(lowest, 0);
    const float width = list->getContentSize().width;
    for (const auto& [room, shows] : {std::pair{lowest + 4, false}, std::pair{lowest - 4, true}}) {
        SCOPED_TRACE(room);
        list->setContentSize({width, room});
        EXPECT_EQ(list->showsBarAlong(true), shows);
    }
}

/// The rich text under `node` that shows `words`, or null.
const TextShow* richTextShowing(const engine::Node& node, const std::string& words) {
    if (const auto* text = dynamic_cast<const TextShow*>(&node); text && text->getString() == words) {
        return text;
    }
    for (const engine::Ref<engine::Node>& child : node.getChildren()) {
        if (const TextShow* found = richTextShowing(*child, words)) {
            return found;
        }
    }
    return nullptr;
}

// The item's name lies on the detail's dark picture, which the colour door cannot judge: in every quality's colour it
// is drawn as the table gives it, inside an outline that it reads on, as the game's other names are. Without it the
// magenta of the fourth quality sank into the picture.
TEST_F(ItemDetailTest, TheNameInItsQualitysColourIsDrawnInAnOutlineThatItReadsOn) {
    for (int quality = 0; quality <= 5; ++quality) {
        SCOPED_TRACE(quality);
        detail->quality = static_cast<uint8_t>(quality);
        const ItemDetail* window = openDetail();
        const TextShow* name = richTextShowing(*window, "Potion");
        ASSERT_NE(name, nullptr);
        const vl::TextLayer& layer = *name->getLayer();
        ASSERT_GT(layer.getBorderWidth(), 0) << "drawn without an outline";
        const uint32_t letters = layer.getText().getAttributes().at(0).color.toARGB() & 0xFFFFFF;
        EXPECT_EQ(letters, UtilExt::getTABLE_ITEMCOLOR(quality) & 0xFFFFFF) << std::hex << letters;
        EXPECT_GE(vl::readingContrast(letters, layer.getBorderColor().toARGB() & 0xFFFFFF), vl::kLeastReadingContrast);
    }
}

// A figure reads as a rate only where the item texts mark its kind so; the sample's Critical hits are a count, as the
// hero's sheet shows them.
TEST_F(ItemDetailTest, AttributesAreListedRangeFirstAndThenByValue) {
    detail->itemType = kItemEquipment;
    detail->attrs = {{"", 4, 50, 50}, {"", 104, 10, 20}, {"", 105, 20, 20}, {"", 106, 5, 5}, {"", 3, 80, 80}};
    for (const bool rate : {false, true}) {
        SCOPED_TRACE(rate ? "marked as a rate" : "a count");
        GlobalConfig::addConfig(itemart::kConfig)->SetBoolValue("attr_cent", "4", rate);
        ItemDetail* window = openDetail();
        const std::string listed = "Attack: 10-20 Health: 5 Defence: 80 Critical hits: 50";
        EXPECT_THAT(text("ItemDetail"), HasSubstr(rate ? listed + "%" : listed + " "));
        window->setClosed();
        settle();
    }
}

// The server's figures beyond what an int holds: the longest that the detail shows, never a wrapped or negative one.
TEST_F(ItemDetailTest, ACoolDownAndATimeLeftOfTheLongestShowAsTheLongest) {
    detail->prop.cdTime = UINT32_MAX;
    detail->hasExtraValue = true;
    detail->extraValue = UINT32_MAX;
    openDetail();
    EXPECT_THAT(text("ItemDetail"), HasSubstr(":2147483647"));
    EXPECT_THAT(text("ItemDetail"), HasSubstr("24856d"));  // 2^31 - 1 seconds, in days rounded up
}

TEST_F(ItemDetailTest, AnEquipmentsPowerOfPartsBeyondWhatASumHoldsShowsAsTheMost) {
    detail->itemType = kItemEquipment;
    detail->equip.basePower = 0x60000000;
    detail->equip.strengPower = 0x60000000;
    detail->equip.extraPower = 0x60000000;
    openDetail();
    EXPECT_THAT(text("ItemDetail"), HasSubstr("Gear score: 4294967295"));
}

/// A blade of the gear score given, on the weapon's part, in slot 0 of a grid of the kind given, its detail at hand.
engine::Ref<Pack> bladeIn(tEPackBagType type, uint64_t uId, uint32_t score) {
    const rig::WireItem blade{.uId = uId, .name = "Blade", .itemType = kItemEquipment};
    const engine::Ref<Pack> pack =
        Pack::createWithFullPackage(rig::receivedPackage(0, rig::fullBag(12, 12, {blade})).get(), type);
    ItemDataAndItemDetail* entry = pack->getItemAndDetail(0);
    pack->searchItemDetail(entry);
    const auto detail = engine::makeRef<PropItemDetailCommonData>();
    detail->name = "Blade";
    detail->itemType = kItemEquipment;
    detail->equip.basePower = score;
    entry->getPropItemDetailMsg()->setDetailCommonData(detail);
    return pack;
}

// The hero wears a blade of 280. One of 460 that he is offered, in a store of any kind, or that lies in his bag or his
// warehouse, tells what wearing it adds: 180. Another's or a mercenary's blade is not told against what the hero wears.
TEST_F(ItemDetailTest, APieceTheHeroWouldWearTellsItsScoreAgainstTheOneHeWears) {
    using enum tEPackBagType;
    rig::player().setEquipPack(bladeIn(WornEquipment, 1, 280));
    const struct {
        tEPackBagType grid;
        const char* told;
    } cases[] = {
        {Bag, "+180"},          {Warehouse, "+180"},    {NpcStore, "+180"},     {NpcBuyBack, "+180"},
        {BraveShop, "+180"},    {PvpShop, "+180"},      {ExchangeShop, "+180"}, {OtherEquipment, "+460"},
        {MercenaryBag, "+460"}, {WornEquipment, "460"},
    };
    for (const auto& [type, told] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        const engine::Ref<Pack> pack = bladeIn(type, 2, 460);
        const auto grid = engine::makeRef<Packsack>(nullptr, nullptr, nullptr);
        grid->setPackData(pack.get(), 0);
        ItemDetail* popup = open(ItemDetail::create(grid.get(), pack->getItemAndDetail(0), &buttons, ""));
        settle();
        const std::string shown = text("ItemDetail");
        EXPECT_THAT(shown, HasSubstr("Gear score: 460"));
        EXPECT_THAT(shown, HasSubstr(told));
        EXPECT_EQ(shown.find(told == std::string("+180") ? "+460" : "+180"), std::string::npos) << shown;
        popup->removeFromParent();
        settle();
    }
}

TEST_F(ItemDetailTest, APowerItemChargesWithoutAMaximumAndHoldsAtTheMostItsBarShows) {
    struct Case {
        uint16_t now;
        uint16_t most;
        const char* shown;
    };
    for (const Case& charged : {Case{40, 0, "50/0"}, Case{65530, 65535, "65535/65535"}}) {
        detail->itemType = kItemPower;
        detail->powerNow = charged.now;
        detail->powerAdd = 10;
        detail->powerMax = charged.most;
        openDetail({{"but1", kItemBtnUse}});
        tap("but1");
        server.expect(0x2A00);
        server.reply(0x2A01, Wire().u32(0).u16(0).str("Charged"));
        EXPECT_THAT(text("ItemDetail"), HasSubstr(charged.shown));
    }
}

TEST_F(ItemDetailTest, OnlyAValuableItemIsAskedAboutAndFashionGoesSingly) {
    openDetail({{"but2", kItemBtnDiscard}});
    tap("but2");
    server.expect(0x2505, Wire().u16(3).u64(70).u16(5));
    server.reply(0x2506);
    settle();

    detail->quality = 3;
    openDetail<FashionBagItemDetailNet>({{"but2", kItemBtnDiscard}});
    tap("but2");
    settle();
    server.expectNothing();
    tap("PopUpUI/but1");
    server.expect(0x6805, Wire().u16(3).u64(70).u16(1));
}

// The detail's buttons ask for the detail: a refused put-on is the detail's line, which goes as it closes.
TEST_F(ItemDetailTest, TheServersRefusalOfAButtonsRequestGoesWithTheDetail) {
    ItemDetail* shown = openDetail({{"but1", kItemBtnEquip}});
    tap("but1");
    server.expect(0x2802);
    expectARefusalThatGoesWith(*shown, 0x2803, "Too low a level");
}

TEST_F(ItemDetailTest, TheQuantityToUseStaysWithinTheStack) {
    openDetail({{"but1", kItemBtnUse}, {"but7", kItemBtnUseAll}});
    EXPECT_FALSE(sees("but7"));
    tap("but1");
    tap("jh1");
    EXPECT_EQ(warning(), "One is the least.");
    type("mzsrk", "2");
    EXPECT_EQ(text("mzsrk"), "5");
    tap("jh1");
    tap("but1");
    server.expect(0x2A05, Wire().u64(70).u64(0).u8(0).u32(4));
}

// The panel that asks how many is held over the detail: the back key closes it by its close, as the player does, and
// the detail beneath stays until the key comes again.
TEST_F(ItemDetailTest, TheBackKeyClosesTheQuantityPanelBeforeTheDetail) {
    const engine::Weak<ItemDetail> window = openDetail({{"but1", kItemBtnUse}, {"but7", kItemBtnUseAll}});
    tap("but1");
    ASSERT_TRUE(sees("mzsrk"));
    window->closeAsThePlayerDoes();
    settle();
    EXPECT_FALSE(sees("mzsrk"));
    ASSERT_TRUE(window && !window->isLeaving()) << "the detail closed with the panel over it";
    server.expectNothing();
    window->closeAsThePlayerDoes();
    settle();
    EXPECT_FALSE(sees("ItemDetail"));
}

// What the panel asking how many is told of goes with the detail that holds it: over the bag it would tell of a panel
// that is not there.
TEST_F(ItemDetailTest, TheQuantitysWarningGoesWithTheDetail) {
    const engine::Weak<ItemDetail> window = openDetail({{"but1", kItemBtnUse}, {"but7", kItemBtnUseAll}});
    tap("but1");
    tap("jh1");
    pass(0.5f);
    ASSERT_EQ(warning(), "One is the least.");
    window->closeAsThePlayerDoes();
    window->closeAsThePlayerDoes();
    settle();
    ASSERT_FALSE(sees("ItemDetail"));
    EXPECT_EQ(warning(), "");
}

// The panel that asks how many takes every touch until it is answered: its shade dims the detail beneath it, beyond the
// panel's own box, as the other questions' shades do, so that the player sees that the detail waits for it.
TEST_F(ItemDetailTest, ThePanelThatAsksHowManyDimsTheDetailBeneathIt) {
    // Beside the bag, as the player opens it from a cell.
    ItemDetail* popup = openDetail({{"but1", kItemBtnUse}, {"but7", kItemBtnUseAll}});
    popup->setAlignment(ItemDetail::kAlignLeft);
    settle();
    const engine::Node& card = *popup->getUENode("tz1");
    const auto toScreen = [&](engine::Point point) {
        return engine::Director::instance().convertToUI(card.convertToWorldSpace(point));
    };
    // The card's lowest fifth, with its buttons, lies below the panel, which stands over the middle of the screen.
    const engine::Size size = card.getContentSize();
    const engine::Point one = toScreen({0, size.height * 0.8f});
    const engine::Point other = toScreen({size.width, size.height});
    const auto brightness = [&] {
        const desktop::Screenshot shot = screenshot();
        int64_t sum = 0;
        for (int y = static_cast<int>(std::min(one.y, other.y)); y < static_cast<int>(std::max(one.y, other.y)); ++y) {
            for (int x = static_cast<int>(std::min(one.x, other.x)); x < static_cast<int>(std::max(one.x, other.x));
                 ++x) {
                const uint32_t colour = shot.at(x, y);
                sum += (colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF);
            }
        }
        return sum;
    };
    const int64_t open = brightness();
    ASSERT_GT(open, 0);
    tap("but1");
    ASSERT_TRUE(sees("mzsrk"));
    frames(2);
    EXPECT_LT(brightness(), open * 3 / 4) << "the detail beneath the panel is not dimmed";
}

TEST_F(ItemDetailTest, AnExchangeRefusesANumberThatTheRequestCannotHold) {
    openDetail({{"but1", kItemBtnExchangeAll}});
    tap("but1");
    ui::UESurfaceNode* panel = ui::UEEditDecode::getInstance()->getCurSurface();
    panel->setText("mzsrk", 65537);
    tap("but1");
    server.expectNothing();
    EXPECT_EQ(warning(), "Type a number.");
    panel->setText("mzsrk", 300);
    tap("but1");
    server.expect(0x2602, Wire().u64(0).u64(70).u16(300).u32(0));
}

TEST_F(ItemDetailTest, ASaleToAnNpcAsksHowManyAndThenWhether) {
    detail->price = 4'000'000'000;
    openDetail({{"but1", kItemBtnNpcSell}});
    tap("but1");
    settle();
    tap("bt1");
    EXPECT_EQ(text("sjr2"), "20,000,000,000");
    tap("an1");
    settle();
    server.expectNothing();
    // As the purchase's question: how many of what, and the gold that the panel showed as their total.
    const std::string question = text("PopUpUI/waikuang");
    EXPECT_TRUE(question.starts_with("Sell 5 ×\u00a0Potion\u00a0for\u00a0")) << question;
    EXPECT_TRUE(question.ends_with("20000000000?")) << question;
    tap("PopUpUI/but1");
    server.expect(0x2604, Wire().u64(0).u64(70).u16(5));
}

// The questions of a sale and of a discard name the item as written, whatever signs its name holds.
TEST_F(ItemDetailTest, TheQuestionsNameAnItemHoldingMarkupAsWritten) {
    detail->name = "<b>Po|</f>";
    openDetail({{"but1", kItemBtnNpcSell}});
    tap("but1");
    settle();
    tap("an1");
    settle();
    EXPECT_THAT(text("PopUpUI/waikuang"), HasSubstr("<b>Po|</f>"));
    tap("PopUpUI/but2");
    settle();
    server.expectNothing();

    detail->quality = 3;
    openDetail({{"but2", kItemBtnDiscard}});
    tap("but2");
    settle();
    EXPECT_THAT(text("PopUpUI"), HasSubstr("<b>Po|</f>"));
}

TEST_F(ItemDetailTest, TheLinkButtonDependsOnTagAndLink) {
    const std::tuple<const char*, const char*, tEItemDetaiBtnType> cases[] = {
        {"fb", "ld@1", kItemBtnManorLink}, {"fb", "my@1", kItemBtnTradeLink},
        {"fb", "fb@1@2@3", kItemBtnNone},  {"npc", "npc@1@2", kItemBtnCityLink},
        {"npc", "ld@1", kItemBtnNone},     {"braveShop", "itemBuy", kItemBtnBraveShop},
        {"", "ld@1", kItemBtnNone},
    };
    for (const auto& [tag, link, type] : cases) {
        ItemDetail* popup = openDetail({}, tag);
        popup->setLinkString(link);
        EXPECT_EQ(popup->visibleBtn("but1") != nullptr, type != kItemBtnNone) << tag << " " << link;
        EXPECT_EQ(popup->getBtnType("but1"), type) << tag << " " << link;
    }
}

TEST_F(ItemDetailTest, AnNpcLinkAsksWhereTheNpcStandsWithWhatCanBeRead) {
    ItemDetail* popup = openDetail({{"but1", kItemBtnLink}});
    const std::pair<const char*, Wire> cases[] = {
        {"npc@5@9", Wire().u32(9).u32(5)},
        {"  npc@x@9", Wire().u32(0).u32(0)},
        {"npc@5@y", Wire().u32(0).u32(5)},
    };
    for (const auto& [link, where] : cases) {
        popup->setLinkString(link);
        tap("but1");
        server.expect(0x5008, where);
        server.reply(0x5009, {}, 1);
    }
    popup->setLinkString("npc@5");
    tap("but1");
    server.expectNothing();
}

TEST_F(ItemDetailTest, APopupWhoseDetailIsRefusedClosesForItHasNothingToShow) {
    const engine::Weak<engine::Node> popup = open(ItemDetail::create(new VipItemDetailNetMsg(100), nullptr, ""));
    server.expect(0x2B56, Wire().u32(100));
    server.refuse(0x2B57, "No such item");
    settle();
    EXPECT_FALSE(popup);
}

TEST_F(ItemDetailTest, NoticesTakeFiveRowsAndReuseThem) {
    const auto notice = [] { return ItemObtain::creat(ItemObtain::kItem, 1, 2, "Potion", 2, 0); };
    const float firstRow = open(notice())->getSurface()->getPositionY();
    pass(0.5f);
    for (int row = 2; row <= 5; ++row) {
        ItemObtain* next = notice();
        scene()->addChild(next);
        EXPECT_LT(next->getSurface()->getPositionY(), firstRow);
    }
    EXPECT_EQ(notice(), nullptr);
    pass(1);
    EXPECT_EQ(open(notice())->getSurface()->getPositionY(), firstRow);
    EXPECT_EQ(ItemObtain::creat(8, 0, 0, "", 0, 0), nullptr);
}

TEST_F(ItemDetailTest, OfTitlesAndAchievementsInARunTheNewestFiveShowAndTheOlderGoAtOnce) {
    std::vector<engine::Weak<ItemObtain>> notices;
    for (int gained = 0; gained < 8; ++gained) {
        const auto type = gained % 2 == 0 ? ItemObtain::kTitle : ItemObtain::kAchievement;
        ItemObtain* notice = ItemObtain::creat(type, 0, 0, "T" + std::to_string(gained), 0, 0);
        ASSERT_NE(notice, nullptr);
        scene()->addChild(notice);
        notices.emplace_back(notice);
    }
    pass(0.1f);
    for (size_t at = 0; at < notices.size(); ++at) {
        EXPECT_EQ(static_cast<bool>(notices[at]), at >= 3) << "notice " << at;
    }
    EXPECT_NE(open(ItemObtain::creat(ItemObtain::kItem, 1, 2, "Potion", 2, 0)), nullptr);  // the rows are apart
}

TEST_F(ItemDetailTest, AClosingNoticeVanishesAtOnceAndGoesInTheNextStep) {
    const engine::Weak<ItemObtain> notice = open(ItemObtain::creat(ItemObtain::kItem, 1, 2, "Potion", 2, 0));
    notice->update(0);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->getScale(), 0);
    EXPECT_NE(notice->getParent(), nullptr);
    pass(0.1f);
    EXPECT_FALSE(notice);
}

// A passing item notice lies in front of the window below it, but its body has no use for a touch: the tap goes on to
// the button beneath, while the notice's item cell still opens the item's detail.
TEST_F(ItemDetailTest, AnItemNoticeLetsATapOnItsBodyThroughToTheButtonBeneathAndKeepsItsCell) {
    detail->itemType = kItemPower;
    openDetail({{"but1", kItemBtnUse}});
    ItemObtain* notice = open(ItemObtain::creat(ItemObtain::kItem, 1, 2, "Potion", 2, 0));
    notice->setTempID(100);
    // The notice's body, centred on the button: the surface lays its screen out downwards, against the world's y.
    const engine::Point button = centre("ItemDetail/but1");
    const engine::Point gap = button - centre("ItemObtain/totalcontainers");
    notice->getSurface()->setPosition(notice->getSurface()->getPosition() + engine::Point{gap.x, -gap.y});
    ASSERT_NEAR(centre("ItemObtain/totalcontainers").x, button.x, 0.5f);
    ASSERT_NEAR(centre("ItemObtain/totalcontainers").y, button.y, 0.5f);

    tapAt(button);
    server.expect(0x2A00);
    server.reply(0x2A01, Wire().u32(0).u16(0).str("Charged"));
    tap("ItemObtain/ItemShow");
    server.expect(0x2B56, Wire().u32(100));
}

// A notice whose owner listens for a touch on its body takes that touch, once, and the button beneath hears nothing.
TEST_F(ItemDetailTest, AnItemNoticeWhoseOwnerListensTakesTheTapOnItsBodyOnce) {
    detail->itemType = kItemPower;
    openDetail({{"but1", kItemBtnUse}});
    int heard = 0;
    ItemObtain* notice = open(ItemObtain::creat(ItemObtain::kItem, 1, 2, "Potion", 2, 0, [&](engine::Node* node) {
        EXPECT_EQ(node, notice);
        ++heard;
    }));
    const engine::Point button = centre("ItemDetail/but1");
    const engine::Point gap = button - centre("ItemObtain/totalcontainers");
    notice->getSurface()->setPosition(notice->getSurface()->getPosition() + engine::Point{gap.x, -gap.y});

    tapAt(button);
    EXPECT_EQ(heard, 1);
    server.expectNothing();
    tapAt(button);  // the body no longer takes touches: the button does
    EXPECT_EQ(heard, 1);
    server.expect(0x2A00);
    server.reply(0x2A01, Wire().u32(0).u16(0).str("Charged"));
}

TEST_F(ItemDetailTest, ANoticeWaitsForItsDetailButNotForEver) {
    for (const bool refused : {true, false}) {
        const engine::Weak<ItemObtain> notice = open(ItemObtain::creat(ItemObtain::kItem, 1, 2, "Potion", 2, 0));
        notice->setTempID(100);
        tap("ItemShow");
        server.expect(0x2B56, Wire().u32(100));
        pass(4);
        EXPECT_TRUE(notice);
        refused ? server.refuse(0x2B57, "No such item") : pass(7);
        settle();
        EXPECT_FALSE(notice);
    }
}

// Centred, the detail closes on a touch beside its card; moved to the left or the right it stands beside another
// window, whose touches it lets through. Its layout's place, asked for before the detail is built, leaves it centred
// and modal, as the build's rule has it; asked for once it is built, it stands beside another window there.
TEST_F(ItemDetailTest, EachAlignmentPlacesTheCardAndTakesTheTouchBesideItAsItsRuleSays) {
    struct Case {
        const char* what;
        ItemDetail::Alignment alignment;
        bool beforeTheBuild;
        bool modal;
        float shift;
    };
    // Where the layout puts the card.
    const float home = openDetail()->getUENode("tz1")->getPositionX();
    for (const Case& each : {Case{"centred, before", ItemDetail::kAlignModal, true, true, 0},
                             Case{"left, before", ItemDetail::kAlignLeft, true, false, -200},
                             Case{"layout's place, before", ItemDetail::kAlignMiddle, true, true, 0},
                             Case{"right, before", ItemDetail::kAlignRight, true, false, 200},
                             Case{"centred, after", ItemDetail::kAlignModal, false, true, 0},
                             Case{"left, after", ItemDetail::kAlignLeft, false, false, -200},
                             Case{"layout's place, after", ItemDetail::kAlignMiddle, false, false, 0},
                             Case{"right, after", ItemDetail::kAlignRight, false, false, 200}}) {
        SCOPED_TRACE(each.what);
        const auto message = request();
        ItemDetail* popup = engine::initialised(new ItemDetail(""), [&](ItemDetail* created) {
            if (each.beforeTheBuild) {
                created->setAlignment(each.alignment);
            }
            return created->init(message.get(), &buttons);
        });
        if (!each.beforeTheBuild) {
            popup->setAlignment(each.alignment);
        }
        open(popup);
        EXPECT_EQ(popup->closeControls().empty(), !each.modal);
        EXPECT_EQ(popup->getUENode("tz1")->getPositionX(), home + each.shift);
        popup->setClosedNoAppear();
        settle();
    }
}

/// The detail in the game's scene, where the back key leaves what is in front as the player does.
class ItemDetailInTheGameTest : public rig::WorldTest, protected ShownItem {
protected:
    ItemDetailInTheGameTest() { detail->quality = 3; }

    /// Of the item in slot 3 with the id 70, whose "but1" does `type`.
    ItemDetail* openDetail(tEItemDetaiBtnType type) {
        buttons.types = {{"but1", type}};
        return open(ItemDetail::create(request(), &buttons, {}));
    }
};

// A question that the detail's buttons lay over it is in front of it: the back key answers it as its cancel does and
// sends nothing, and the detail stays until the key comes again.
TEST_F(ItemDetailInTheGameTest, TheBackKeyCancelsAQuestionOverTheDetailAndLeavesTheDetail) {
    const struct {
        const char* question;
        tEItemDetaiBtnType type;
        std::vector<std::string> taps;
    } cases[] = {
        {"the discard's", kItemBtnDiscard, {"but1"}},
        {"a purchase's from an NPC's store", kItemBtnNpcBuy, {"but1"}},
        {"a sale's to an NPC, after the count", kItemBtnNpcSell, {"but1", "an1"}},
    };
    for (const auto& [question, type, taps] : cases) {
        SCOPED_TRACE(question);
        const engine::Weak<ItemDetail> window = openDetail(type);
        settle();
        for (const std::string& control : taps) {
            tap(control);
            settle();
        }
        ASSERT_NO_FATAL_FAILURE(rig::expectTheBackKeyCancels(*this, "ItemDetail/PopUpUI", "PopUpUI"));
        ASSERT_TRUE(window && !window->isLeaving()) << "the detail closed with the question over it";
        pressBack();
        settle();
        EXPECT_FALSE(window) << "the detail stays";
        gameScene().removeAllUIComponent();
        settle();
    }
}

}  // namespace
}  // namespace velora
