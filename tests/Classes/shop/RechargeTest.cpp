/*
 * Drives the recharge list, the first recharge package and the brave shop's decoding against a
 * scripted server. A test opens a window, checks the request it sends, feeds a hand-built reply
 * and then looks at what is shown or asked next. Requests and replies must alternate in the order
 * the window makes them, and layout is read after the window has settled. The last test needs no
 * window: it decodes a store record and reads the player's balance.
 */
#include <algorithm>
#include <set>
#include <tuple>

#include "Classes/app/config/PublicConst.h"
#include "Classes/gameui/hud/MainUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/rewards/MainUIRewardIcons.h"
#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "Classes/shop/recharge/RechargeOfficial.h"
#include "Classes/shop/records/NpcStoreMessages.h"
#include "desktop/host/StandIns.h"
#include "tests/support/game/GameTest.h"
#include "tests/support/game/LetterSizes.h"
#include "tests/support/game/RowLists.h"
#include "tests/support/game/WorldTest.h"
#include "ui/scroll/UEPScrollPan.h"

namespace velora {
namespace {

using rig::Wire;

class RechargeTest : public rig::GameTest {
protected:
    // Answers one pending card request, so a test that calls this also proves that the window
    // asked. Cards get the ids 0 to count - 1 and are otherwise alike.
    void listCards(uint32_t count, const std::string& description = "<f>Card</f>") {
        server.expect(0x4CC0);
        Wire body = Wire().u8(0).u32(count);
        for (uint32_t id = 0; id < count; ++id) {
            body.u32(id).u32(2).u8(2).u32(6).u32(60).str(description).str("");
        }
        server.reply(0x4CC1, body);
        settle();
    }

    // Taps a card's pay button and answers its order with the given payment address. A card must
    // already be listed.
    void orderAt(const std::string& address) {
        tap("cz");
        server.expect(0x4CBA);
        server.reply(0x4CBB, Wire().str("order7").u32(6).str(address));
        settle();
    }
};

// The second call to listCards passes only if the pushed credit made the window ask for its cards
// again. Six cards fill one page, so jt2 stays hidden until the seventh arrives.
TEST_F(RechargeTest, ACreditReloadsTheCardsAndASeventhOffersTheSecondPage) {
    rig::player();
    open(RechargeOfficial::create(0));
    listCards(6);
    EXPECT_FALSE(sees("jt2"));

    server.push(0x4A06, Wire().str("Paid").u32(60));
    listCards(7);
    EXPECT_TRUE(sees("jt2"));
}

// As many cards as a frame holds, each of its own price: the two pages show the first twelve, each paying its own
// card, and no card past them is laid out.
TEST_F(RechargeTest, AFullFrameOfCardsLaysOutTwoPagesAndACardOfTheSecondPaysItself) {
    rig::player();
    auto* window = open(RechargeOfficial::create(0));
    // The price is 100 + id, so an order reveals which card was really tapped: card 11 must ask
    // for 111.
    const rig::FullFrame cards = rig::fullFrame(5, [](int id) {
        return Wire()
            .u32(static_cast<uint32_t>(id))
            .u32(2)
            .u8(2)
            .u32(static_cast<uint32_t>(100 + id))
            .u32(60)
            .str("")
            .str("");
    });
    // The node bound below means something only if the frame holds far more cards than the twelve
    // shown.
    ASSERT_GT(cards.count, 1000);
    server.expect(0x4CC0);
    // Counted after the window is open, so the difference covers only what reading the reply
    // creates.
    const long before = engine::Object::liveCount();
    server.reply(0x4CC1, Wire().u8(0).u32(static_cast<uint32_t>(cards.count)).add(cards.entries));
    // What the cards past the pages would build is made, if at all, while the reply is read: no node a card.
    EXPECT_LT(engine::Object::liveCount() - before, cards.count);
    settle();
    EXPECT_TRUE(sees("jt2"));

    vl::UIScrollView* view = window->getUEScrollPan("edk")->getUIScrollView();
    ASSERT_EQ(view->getComponentCount(), 2);
    std::vector<ui::UEPButton*> buttons;
    for (const engine::Ref<engine::Node>& sheet : view->getComponents()) {
        EXPECT_EQ(sheet->getChildrenCount(), 6);
        for (engine::Node* card : sheet->getChildren()) {
            if (ui::UEPButton* button = ui::Descendants(card).getUEButton("cz")) {
                buttons.push_back(button);
            }
        }
    }
    ASSERT_EQ(buttons.size(), 12u);
    // The second page has to be turned into view first, because the tap further down goes to a
    // place on the screen and not to a node.
    tap("but2");
    settle();
    // Tags count from 0, so 11 is the twelfth card, the last on the second page.
    const auto last = std::ranges::find_if(buttons, [](const ui::UEPButton* b) { return b->getEditUserTag() == 11; });
    ASSERT_NE(last, buttons.end());
    tapAt(desktop::probe::centreOf(*last));
    server.expect(0x4CBA, Wire().u32(111).u16(PublicConst::getInstance()->getChannelId()).u32(11));
}

// A card's description is the server's markup: the alphabet at 3,000 took 45 MB.
TEST_F(RechargeTest, ACardsDescriptionShowsNoLargerThanAChatLine) {
    rig::player();
    const auto* window = open(RechargeOfficial::create(0));
    listCards(1, "<f size=\"24\">Card:<f size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f>");
    // The set is ordered, so its last element is the largest size: 3000 comes down to 32, while 24
    // stays as written.
    const std::set<float> sizes = rig::letterSizes(*window);
    EXPECT_EQ(*sizes.rbegin(), 32);
    EXPECT_TRUE(sizes.contains(24));
    EXPECT_TRUE(sees("\"Card:ABCDEFGHIJKLMNOPQRSTUVWXYZ\""));
}

TEST_F(RechargeTest, OnlyAWebAddressIsOpenedForPayment) {
    rig::player();
    open(RechargeOfficial::create(0));
    listCards(1);
    orderAt("file:///etc/passwd");
    EXPECT_TRUE(desktop::StandIns::instance().calls("openURL").empty());

    orderAt("http://127.0.0.1/pay");
    const auto opened = desktop::StandIns::instance().calls("openURL");
    // A count of one also shows that the file address added no call later on.
    ASSERT_EQ(opened.size(), 1u);
    const auto address = std::get<std::string>(opened.front().arguments.at(0));
    EXPECT_TRUE(address.starts_with("http://127.0.0.1/pay?username="));
    EXPECT_NE(address.find("&gamesendmoney=6&extention=order7&time="), std::string::npos);
}

TEST_F(RechargeTest, ARefusedClaimLeavesThePackageOpen) {
    open(FirstRechargeUI::create());
    server.expect(0x4C60);
    // With 2 as the first byte the package still offers an4; with 0, as in the next test, an3 is
    // shown in its place.
    server.reply(0x4C61, Wire().u8(2).u16(0));
    settle();
    EXPECT_FALSE(sees("an3"));

    tap("an4");
    server.expect(0x4C62);
    server.refuse(0x4C63, "The bag is full");
    settle();
    EXPECT_EQ(warning(), "The bag is full");
    EXPECT_TRUE(sees("an4"));
}

TEST_F(RechargeTest, APackageShowsAsManyAwardsAsItHasBoxesAndEachOpensItsItem) {
    open(FirstRechargeUI::create());
    server.expect(0x4C60);
    Wire awards = Wire().u8(0).u16(5);
    for (uint32_t item = 1; item <= 5; ++item) {
        awards.u32(1000 + item).u32(64).u32(item == 1 ? UINT32_MAX : item).u8(2);  // the first more than an int holds
    }
    server.reply(0x4C61, awards);
    settle();
    // The first count, 4294967295, is shown as 2147483647, the most an int holds, and not as a
    // negative number.
    EXPECT_EQ(std::tuple(text("FirstRechargeUI/tu1"), text("FirstRechargeUI/tu2")), std::tuple("2147483647", "2"));
    EXPECT_TRUE(sees("FirstRechargeUI/an3"));
    EXPECT_FALSE(sees("FirstRechargeUI/an4"));
    // The layout has four boxes, so the fifth award is left out.
    EXPECT_EQ(count("FirstRechargeUI/ItemShow"), 4u);
    // The fourth box holds item 1000 + 4, hence the 1004 in the request.
    tap("FirstRechargeUI/tu4/ItemShow");
    server.expect(0x2B56, Wire().u32(1004));
}

using FirstRechargeTest = rig::WorldTest;

TEST_F(FirstRechargeTest, ThePushedIconOpensThePackageAndAClaimHidesItAgain) {
    hudPart(&MainUI::getRewardIcons)->setVisible(true);
    server.push(0x4C64, Wire().u8(1));
    // The icon may take some frames to appear after the push, so the test lets time pass before
    // tapping it.
    ASSERT_TRUE(passUntil([] { return sees("MainUIRewardIcons/bt2"); }));
    tap("MainUIRewardIcons/bt2");
    server.expect(0x4C60);
    server.reply(0x4C61, Wire().u8(1).u16(1).u32(1001).u32(64).u32(1).u8(2));
    settle();
    tap("FirstRechargeUI/an4");
    server.expect(0x4C62, Wire());
    server.reply(0x4C63, Wire());
    settle();
    EXPECT_FALSE(sees("FirstRechargeUI"));
    EXPECT_FALSE(sees("MainUIRewardIcons/bt2"));
}

TEST_F(RechargeTest, TheBraveShopRetypesItsFirstTabAndSetsTheBalance) {
    const UserData& player = rig::player();
    Wire body = Wire().u8(3);
    for (uint32_t id = 1; id <= 3; ++id) {
        body.str("Tab").u32(id).u8(0);
    }
    // Nothing but this decoding runs between fetching the player and the checks, so the 750 at the
    // end of the body reaches the balance as the record is read.
    const auto store = rig::decode<NpcPackRequest>(body.u8(5).u32(1).str("Squire").u32(2).u32(750), 9u, 0u);

    ASSERT_EQ(store->getPacks().size(), 3u);
    EXPECT_EQ(store->getPacks()[0]->getPackType(), tEPackBagType::BraveShop);
    EXPECT_EQ(store->getPacks()[1]->getPackType(), tEPackBagType::NpcStore);
    EXPECT_EQ(store->getPacks()[2]->getPackType(), tEPackBagType::NpcBuyBack);
    EXPECT_EQ(player.getBraveMoney(), 750u);
}

}  // namespace
}  // namespace velora
