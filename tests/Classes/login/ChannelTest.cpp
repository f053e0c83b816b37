#include "Classes/login/sdk/ChannelCallbacks.h"
#include "Classes/login/sdk/RechargeCallSdkFunc.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/shop/records/PaySdkData.h"
#include "tests/Classes/login/AccountServiceTest.h"

namespace velora {
namespace {

using java::Value;
using rig::Wire;
using Values = std::vector<Value>;

class ChannelTest : public rig::AccountServiceTest {
public:
    static ThirdSdkMgr& channel(uint16_t channelId, int appId = 1) {
        ThirdSdkMgr::instance()->initSdk(appId, channelId);
        return *ThirdSdkMgr::instance();
    }
    static Values lastCall(std::string_view method) {
        const auto calls = host().calls(method);
        return calls.empty() ? Values{"not called"} : calls.back().arguments;
    }
    static void setRoleFacts() {
        SdkGameInfo facts;
        facts.setRoleId(9);
        facts.setRoleName("Lan");
        facts.setLevel(12);
        facts.setLogicSvrID(34);
        facts.setServerName("Ember");
        ThirdSdkMgr::instance()->setSdkGameInfo(facts);
    }
};

TEST_F(ChannelTest, TheBuildsIdsPickTheChannel) {
    const std::tuple<int, uint16_t, int, int> cases[] = {
        // Application id, channel id, kind, account type
        {1, 0, 3, 100},    {50, 1684, 3, 100}, {1, 590, 4, 1},     {72, 882, 14, 11},  {72, 5015, 44, 41},
        {1, 5015, 45, 42}, {52, 1292, 47, 44}, {51, 1292, 3, 100}, {1, 40000, 3, 100}, {1, 1697, 25, 22},
    };
    for (const auto& [appId, channelId, kind, accountType] : cases) {
        ThirdSdkMgr& manager = channel(channelId, appId);
        EXPECT_EQ(manager.whichSdk(), kind) << appId << " " << channelId;
        EXPECT_EQ(manager.accountTypeSdk(), accountType);
        EXPECT_EQ(manager.loginTypeSdk(), 2);
        EXPECT_EQ(manager.getIsHarloSDK(), kind == 44);
    }
    ThirdSdkMgr::instance()->clean();
    EXPECT_EQ(ThirdSdkMgr::instance()->loginTypeSdk(), 0);
    EXPECT_FALSE(ThirdSdkMgr::instance()->exitSdk());
}

TEST_F(ChannelTest, LoginsAndPaymentsPassWhatEachWrapperTakes) {
    setRoleFacts();
    channel(5015).loginSdk(nullptr, false);
    EXPECT_EQ(lastCall("MSDKLogin"), Values{1});
    channel(876).loginSdk(nullptr, true);
    EXPECT_EQ(lastCall("loginOPPO"), Values{"Lan"});

    PaySdkData order;
    order.setOrder("o");
    order.setMoney(600);
    order.setUserID("u");
    order.setAccessToken("secret-token");
    order.setOtherParam("x");
    order.setItemId(7);
    const std::tuple<uint16_t, const char*, Values> cases[] = {
        {0, "payVLSDK", {"o", 600}},
        {1364, "pay360SDK", {"u", "o", "secret-token", "x", 600}},
        {1055, "paySDK", {"u", "ppsmobile_s34", "o", 600}},
        {1388, "payKuDongSdk", {"34", "Lan", "o", "600"}},
        {1434, "payhtcSDK", {600, 7, "o", "secret-token", "x"}},
    };
    for (const auto& [channelId, method, arguments] : cases) {
        channel(channelId).paySdk(order);
        EXPECT_EQ(lastCall(method), arguments) << method;
    }
    channel(0, 72).paySdk(order);
    EXPECT_EQ(host().calls("pay").back().method.className, "com/velorasoft/tarvo3/sdk/harlo/GooglePlaySDK");
    RechargeCallSdkFunc::doAliPay("a", "b");
    EXPECT_EQ(lastCall("doAliPay"), (Values{"a", "b"}));

    ASSERT_FALSE(host().calls("log").empty());
    for (const auto& line : host().calls("log")) {
        EXPECT_THAT(std::get<std::string>(line.arguments.at(0)), testing::Not(testing::HasSubstr("secret")));
    }
}

TEST_F(ChannelTest, AChannelTakesOverTheExitOnlyIfItsWrapperIsThereOrItNeedsNone) {
    EXPECT_TRUE(channel(1364).exitSdk());
    EXPECT_TRUE(channel(851).exitSdk());
    EXPECT_FALSE(channel(1390).exitSdk());
    host().setFallback("com/tarvo3/sdk/", [](const auto&, auto) { return std::nullopt; });
    EXPECT_FALSE(channel(1364).exitSdk());
}

TEST_F(ChannelTest, RoleEventsReachTheChannelsThatWantThem) {
    setRoleFacts();
    channel(503).onUpateDataToSdk();
    EXPECT_EQ(lastCall("ucSdkSubmitExtendData"), (Values{java::Strings{"9", "Lan", "12", "34", "Ember"}}));
    channel(1420).roleLevelUp();
    EXPECT_EQ(lastCall("lvup"), (Values{"3", "12", "Lan"}));
    channel(1055).createRole();
    EXPECT_EQ(lastCall("createRole"), Values{"ppsmobile_s34"});

    channel(499).enterUserCenter();
    channel(0, 72).getHarloSDK()->logoutFB();
    EXPECT_THAT(host().calls("enterUserSetting"), testing::IsEmpty());
    EXPECT_THAT(host().calls("facebookLogout"), testing::IsEmpty());
}

TEST_F(ChannelTest, CallbacksEncodeTheirTextsAndReportPurchases) {
    using namespace channel_callbacks;
    EXPECT_EQ(hexText("abc\xE5"), "616263E5");
    EXPECT_EQ(hexText(std::string(99, 'a')).size(), 198u);
    EXPECT_EQ(hexText(std::string(100, 'a')), "");
    EXPECT_EQ(jsonObject({{"sid", "a\",\\\n剑"}, {"name", ""}}), R"({"sid":"a\",\\\u000a剑","name":""})");

    rechargeCallBackPH("receipt", "signature", 99);
    server.expect(0x4CCA, Wire().u16(7).str("receipt").str("signature").u32(99));
}

}  // namespace
}  // namespace velora
