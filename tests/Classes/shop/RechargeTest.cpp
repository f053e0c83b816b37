#include "Classes/player/records/UserData.h"
#include "Classes/shop/recharge/FirstRechargeUI.h"
#include "Classes/shop/recharge/RechargeOfficial.h"
#include "Classes/shop/records/NpcStoreMessages.h"
#include "desktop/host/StandIns.h"
#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

using rig::Wire;

class RechargeTest : public rig::GameTest {
protected:
    void listCards(uint32_t count) {
        server.expect(0x4CC0);
        Wire body = Wire().u8(0).u32(count);
        for (uint32_t id = 0; id < count; ++id) {
            body.u32(id).u32(2).u8(2).u32(6).u32(60).str("<f>Card</f>").str("");
        }
        server.reply(0x4CC1, body);
        settle();
    }

    void orderAt(const std::string& address) {
        tap("cz");
        server.expect(0x4CBA);
        server.reply(0x4CBB, Wire().str("order7").u32(6).str(address));
        settle();
    }
};

TEST_F(RechargeTest, ACreditReloadsTheCardsAndASeventhOffersTheSecondPage) {
    rig::player();
    open(RechargeOfficial::create(0));
    listCards(6);
    EXPECT_FALSE(sees("jt2"));

    server.push(0x4A06, Wire().str("Paid").u32(60));
    listCards(7);
    EXPECT_TRUE(sees("jt2"));
}

TEST_F(RechargeTest, OnlyAWebAddressIsOpenedForPayment) {
    rig::player();
    open(RechargeOfficial::create(0));
    listCards(1);
    orderAt("file:///etc/passwd");
    EXPECT_TRUE(desktop::StandIns::instance().calls("openURL").empty());

    orderAt("http://127.0.0.1/pay");
    const auto opened = desktop::StandIns::instance().calls("openURL");
    ASSERT_EQ(opened.size(), 1u);
    const auto address = std::get<std::string>(opened.front().arguments.at(0));
    EXPECT_TRUE(address.starts_with("http://127.0.0.1/pay?username="));
    EXPECT_NE(address.find("&gamesendmoney=6&extention=order7&time="), std::string::npos);
}

TEST_F(RechargeTest, ARefusedClaimLeavesThePackageOpen) {
    open(FirstRechargeUI::create());
    server.expect(0x4C60);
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

TEST_F(RechargeTest, TheBraveShopRetypesItsFirstTabAndSetsTheBalance) {
    const UserData& player = rig::player();
    Wire body = Wire().u8(3);
    for (uint32_t id = 1; id <= 3; ++id) {
        body.str("Tab").u32(id).u8(0);
    }
    const auto store = rig::decode<NpcPackRequest>(body.u8(5).u32(1).str("Squire").u32(2).u32(750), 9u, 0u);

    ASSERT_EQ(store->getPacks().size(), 3u);
    EXPECT_EQ(store->getPacks()[0]->getPackType(), tEPackBagType::BraveShop);
    EXPECT_EQ(store->getPacks()[1]->getPackType(), tEPackBagType::NpcStore);
    EXPECT_EQ(store->getPacks()[2]->getPackType(), tEPackBagType::NpcBuyBack);
    EXPECT_EQ(player.getBraveMoney(), 750u);
}

}  // namespace
}  // namespace velora
