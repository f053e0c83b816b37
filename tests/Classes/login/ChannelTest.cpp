/*
 * Checks how the payment and login wrappers of the distribution channels are chosen and called.
 * The application id and the channel id select a wrapper through the one ThirdSdkMgr, and the Java
 * calls it makes are recorded by the host, where the tests compare method, signature and
 * arguments. The role's facts live in the manager as well and have to be set before a call that
 * passes them on. Removing a Java method from the host shows what happens on a build that lacks
 * the wrapper.
 */
#include <optional>

#include "Classes/login/sdk/Channel.h"
#include "Classes/login/sdk/ChannelCallbacks.h"
#include "Classes/login/sdk/ChannelSdk.h"
#include "Classes/login/sdk/RechargeCallSdkFunc.h"
#include "Classes/login/sdk/SdkFactory.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/login/sdk/TarvoIIPlatformHelper.h"
#include "Classes/shop/records/PaySdkData.h"
#include "platform/engine/base/Log.h"
#include "tests/Classes/login/AccountServiceTest.h"
#include "tests/support/engine/Logged.h"

namespace velora {
namespace {

using java::Value;
using rig::Wire;
using Values = std::vector<Value>;

// Works on the shared manager and on the host's record of Java calls.
class ChannelTest : public rig::AccountServiceTest {
public:
    // Initialises the single manager anew, so a reference from an earlier call then stands for the
    // new channel too. The role facts set before it remain.
    static ThirdSdkMgr& channel(uint16_t channelId, int appId = 1) {
        ThirdSdkMgr::instance()->initSdk(appId, channelId);
        return *ThirdSdkMgr::instance();
    }
    // A method that was not called gives the text "not called", so a comparison fails readably
    // instead of reading from an empty list.
    static Values lastCall(std::string_view method) {
        const auto calls = host().calls(method);
        return calls.empty() ? Values{"not called"} : calls.back().arguments;
    }
    // The values all differ, so a wrapper that mixes up two of them is caught.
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
    // The application id matters as much as the channel: 5015 gives kind 44 under application 72
    // but 45 under 1, and 1292 gives 47 under 52 but the default 3 under 51. An id that no channel
    // claims, such as 40000, also falls back to kind 3 with account type 100.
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
    // After clean the manager has no channel: the login type is 0, and the exit is not taken over.
    ThirdSdkMgr::instance()->clean();
    EXPECT_EQ(ThirdSdkMgr::instance()->loginTypeSdk(), 0);
    EXPECT_FALSE(ThirdSdkMgr::instance()->exitSdk());
}

TEST_F(ChannelTest, LoginsAndPaymentsPassWhatEachWrapperTakes) {
    setRoleFacts();
    channel(5015).loginSdk(nullptr, false);
    EXPECT_EQ(lastCall("MSDKLogin"), Values{1});
    // This login passes the role's name, which is why the facts are set at the start.
    channel(876).loginSdk(nullptr, true);
    EXPECT_EQ(lastCall("loginOPPO"), Values{"Lan"});

    PaySdkData order;
    order.setOrder("o");
    order.setMoney(600);
    order.setUserID("u");
    // The word "secret" is there to be searched for in the log at the end of the test.
    order.setAccessToken("secret-token");
    order.setOtherParam("x");
    order.setItemId(7);
    // One order, passed differently by each wrapper: 600 is a number for most but the text "600"
    // for payKuDongSdk, and paySDK builds "ppsmobile_s34" from the logic server id 34.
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

    // Each holds for an empty list, so the log must first be shown to contain something.
    ASSERT_FALSE(rig::logged().empty());
    EXPECT_THAT(rig::logged(), testing::Each(testing::Not(testing::HasSubstr("secret"))));
}

TEST_F(ChannelTest, AChargeBeyondWhatTheWrappersIntHoldsIsRefusedAndTextTakesItWhole) {
    setRoleFacts();
    // Channel, method, amount, the arguments passed, or none when the payment is refused.
    const std::tuple<uint16_t, const char*, uint32_t, std::optional<Values>> cases[] = {
        {0, "payVLSDK", 600, Values{"o", 600}},
        {0, "payVLSDK", 0x7FFFFFFF, Values{"o", 0x7FFFFFFF}},
        {0, "payVLSDK", 0x80000000, std::nullopt},
        {0, "payVLSDK", 0xFFFFFFFF, std::nullopt},
        {1434, "payhtcSDK", 0x80000000, std::nullopt},
        {1388, "payKuDongSdk", 0xFFFFFFFF, Values{"34", "Lan", "o", "4294967295"}},
        {1388, "payKuDongSdk", 0x80000000, Values{"34", "Lan", "o", "2147483648"}},
    };
    for (const auto& [channelId, method, amount, arguments] : cases) {
        PaySdkData order;
        order.setOrder("o");
        order.setMoney(amount);
        // Earlier rows leave their calls in the record, so a refusal shows as an unchanged count,
        // not as zero.
        const size_t before = host().calls(method).size();
        channel(channelId).paySdk(order);
        if (arguments) {
            EXPECT_EQ(lastCall(method), *arguments) << method << " " << amount;
        } else {
            EXPECT_EQ(host().calls(method).size(), before) << method << " " << amount;
        }
    }
}

// In a JNI signature the parameters stand in the parentheses and the result after them:
// (Ljava/lang/String;I)V takes a text and an int and returns nothing. Java finds a method by name
// and signature together, so a wrong one would find no method.
TEST_F(ChannelTest, EachWrapperIsCalledWithItsOwnSignatures) {
    // Name, then the login's and the payment's method and JNI signature.
    const std::tuple<const char*, const char*, const char*, const char*, const char*> cases[] = {
        {"Sdk_vl", "loginVLSDK", "(Z)V", "payVLSDK", "(Ljava/lang/String;I)V"},
        {"Sdk_91", "login91SDK", "(Z)V", "pay91SDK", "(Ljava/lang/String;)V"},
        {"Sdk_uc", "loginUCSDK", "(Z)V", "payUCSDK", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_dangle", "login", "()V", "payForCoins", "(Ljava/lang/String;I)V"},
        {"Sdk_360", "login360SDK", "()V", "pay360SDK",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_bd", "loginSdk", "(Z)V", "onChargeDK", "(Ljava/lang/String;I)V"},
        {"Sdk_4399", "doLogin", "(Z)V", "onCharge4399", "(ILjava/lang/String;)V"},
        {"Sdk_xiaomi", "login", "()V", "pay",
         "(IIILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"Sdk_lianxiang", "login", "()V", "payForCoins", "(Ljava/lang/String;I)V"},
        {"Sdk_wdj", "loginWdjSDK", "()V", "payWdjSDK", "(Ljava/lang/String;I)V"},
        {"Sdk_oppo", "loginOPPO", "(Ljava/lang/String;)V", "payOPPO", "(ILjava/lang/String;Ljava/lang/String;)V"},
        {"Sdk_yyh", "login", "(Z)V", "payYYHSDK", "(ILjava/lang/String;)V"},
        {"Sdk_37", "login37SDK", "()V", "pay37SDK", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_amigo", "login", "(Z)V", "pay", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"Sdk_vivo", "login", "()V", "payForCoins", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_anzhi", "login", "()V", "payForCoins", "(Ljava/lang/String;I)V"},
        {"Sdk_pps", "loginSDK", "(Z)V", "paySDK", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_huawei", "login", "()V", "payForCoins", "(Ljava/lang/String;I)V"},
        {"Sdk_mzw", "login", "()V", "payForCoins", "(Ljava/lang/String;I)V"},
        {"Sdk_KS", "loginSDK", "()V", "paySDK", "(Ljava/lang/String;I)V"},
        {"Sdk_pptv", "SdkLogin", "()V", "SdkPay", "(Ljava/lang/String;I)V"},
        {"Sdk_e7wan", "loginE7wan", "(Z)V", "payE7wan", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_youlong", "loginYouLongSDK", "(Z)V", "payYouLongSDK",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"Sdk_as", "SdkLogin", "()V", "SdkPay", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_youyou", "login", "()V", "payForCoins", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_kudong", "loginKuDongSDK", "(Z)V", "payKuDongSdk",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"Sdk_kupai", "loginSDK", "(Z)V", "paySdk",
         "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_56game", "sdkLogin", "(Z)V", "sdkPay", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_htc", "loginSdk", "()V", "payhtcSDK", "(IILjava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
        {"Sdk_gfan", "login", "()V", "pay", "(Ljava/lang/String;I)V"},
        {"Sdk_egame", "sdkLogin", "()V", "sdkPay", "(Ljava/lang/String;I)V"},
        {"Sdk_mmy", "sdkLogin", "()V", "sdkPay", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_ShuYou", "loginShuYou", "(Z)V", "payShuYou", "(Ljava/lang/String;Ljava/lang/String;I)V"},
        {"Sdk_xx", "sdkLogin", "()V", nullptr, nullptr},
        {"Sdk_harlo", "facebookLogin", "()V", "pay", "(I)V"},
        {"Sdk_tencent", "MSDKLogin", "(I)V", "pay", "(II)V"},
        {"Sdk_wp8Ayy", "login37SDK", "()V", "pay37SDK", "(Ljava/lang/String;Ljava/lang/String;I)V"},
    };
    setRoleFacts();
    // Looks a call up by the method's name alone and gives the signature of the latest one.
    const auto signature = [](const char* method) {
        const auto calls = host().calls(method);
        return calls.empty() ? std::string("not called") : calls.back().method.signature;
    };
    // Counts the channels that have a wrapper. The total must match the table, so a wrapper added
    // without a row here fails the test.
    int wrappers = 0;
    for (const Channel& channel : allChannels()) {
        wrappers += channel.wrapper != nullptr;
    }
    EXPECT_EQ(wrappers, std::ssize(cases));
    for (const auto& [name, login, loginSignature, pay, paySignature] : cases) {
        const std::span<const Channel> channels = allChannels();
        // Converting to string_view compares the characters of the names, not their addresses.
        const auto channel =
            std::ranges::find_if(channels, [&](const Channel& c) { return c.name == std::string_view(name); });
        ASSERT_NE(channel, channels.end()) << name;
        const std::unique_ptr<SdkBase> sdk =
            SdkFactory::createSdk(1, channel->channelIds.empty() ? 0 : channel->channelIds.front());
        // The first channel id need not lead to this entry under application 1, as 5015 leads
        // there to kind 45 and not 44. In that case the wrapper is made directly from its kind.
        const std::unique_ptr<SdkBase> made =
            sdk->which() == channel->kind ? nullptr : std::make_unique<ChannelSdk>(channel->kind);
        SdkBase& wrapper = made ? *made : *sdk;
        // Many wrappers share names such as login and pay. Starting the record afresh keeps a call
        // of the previous wrapper from being taken for this one's.
        host().startRecording();
        wrapper.login(true);
        EXPECT_EQ(signature(login), loginSignature) << name;
        // A null method marks a wrapper whose payment has no Java call to compare, as with Sdk_xx.
        if (pay) {
            wrapper.pay(PaySdkData());
            EXPECT_EQ(signature(pay), paySignature) << name;
        }
    }
}

TEST_F(ChannelTest, ThePaymentServicesAndTheGamesHelpersCallTheirJavaMethodsOrOnlyLog) {
    // How often `line` was logged at the developer's level, and that it was logged at no other.
    const auto logged = [](const std::string& line) {
        // The other levels are checked on every use, so a count of 1 also means that the line
        // appeared at the debug level alone.
        for (const engine::LogLevel level :
             {engine::LogLevel::kInfo, engine::LogLevel::kWarning, engine::LogLevel::kError}) {
            EXPECT_EQ(std::ranges::count(rig::logged(level), line), 0) << line;
        }
        return std::ranges::count(rig::logged(engine::LogLevel::kDebug), line);
    };
    const std::string twoTexts = "(Ljava/lang/String;Ljava/lang/String;)V";
    // The last column is the end of the line that is logged when the Java method is missing.
    const std::tuple<std::function<void()>, const char*, std::string, Values, const char*> payments[] = {
        {[] { RechargeCallSdkFunc::doAliPay("a", "b"); }, "doAliPay", twoTexts, {"a", "b"}, "Alipay.doAliPay()"},
        {[] { RechargeCallSdkFunc::doUmPay("c", "d"); }, "doUmPay", twoTexts, {"c", "d"}, "Umpay.doUmPay()"},
        {[] { RechargeCallSdkFunc::doUPMP("e", "f"); }, "doUPMP", twoTexts, {"e", "f"}, "UPMP.doUPMP()"},
        {[] { RechargeCallSdkFunc::doMO9Pay("g"); }, "doMO9Pay", "(Ljava/lang/String;)V", {"g"}, "MO9Pay.doMO9Pay()"},
    };
    for (const auto& [pay, method, signature, arguments, missing] : payments) {
        pay();
        const desktop::StandIns::Call call = host().calls(method).at(0);
        EXPECT_EQ(std::tie(call.method.className, call.method.signature, call.arguments),
                  std::tie("com/velorasoft/sdk/pay/PaySdk", signature, arguments));
    }
    RechargeCallSdkFunc::doWebPay("");
    EXPECT_EQ(lastCall("openURL"), Values{""});

    // An empty result from the fallback makes the methods of this package count as missing. The
    // same payments must then return normally and log one line each.
    host().setFallback("com/velorasoft/sdk/", [](const auto&, auto) { return std::nullopt; });
    for (const auto& [pay, method, signature, arguments, missing] : payments) {
        pay();
        EXPECT_EQ(logged(std::string("error to get methodInfo : ") + missing), 1) << method;
    }

    using vl::TarvoIIPlatformHelper;
    // The Java method answers false, yet setNotification returns true: its result tells that the
    // method was found, not what it answered. Once the method is removed, the result is false.
    host().set(TarvoIIPlatformHelper::kNotificationClass, "setNotification",
               [](const std::string&, const std::string&, const std::string&, int32_t, int32_t) { return false; });
    EXPECT_TRUE(TarvoIIPlatformHelper::setNotification("t", "b", "s", 1, 2));
    EXPECT_EQ(lastCall("setNotification"), (Values{"t", "b", "s", 1, 2}));
    host().remove(TarvoIIPlatformHelper::kNotificationClass, "setNotification");
    EXPECT_FALSE(TarvoIIPlatformHelper::setNotification("t", "b", "s", 1, 2));
    EXPECT_EQ(logged("error to get methodInfo : VLNotification.setNotification(string,string,string,int,int)"), 1);

    TarvoIIPlatformHelper::startCheckDownLoadState();
    EXPECT_EQ(host().calls("startCheckDownLoadState").size(), 1u);
    host().remove(TarvoIIPlatformHelper::kDownloadClass, "startCheckDownLoadState");
    TarvoIIPlatformHelper::startCheckDownLoadState();
    // The count is still 1, so the second start reached no Java method and was only logged.
    EXPECT_EQ(host().calls("startCheckDownLoadState").size(), 1u);
    EXPECT_EQ(logged("error to get methodInfo : VLHelper.startCheckDownLoadState()"), 1);

    std::string pushId = "kept";
    // On failure the caller's text is left as it was, not cleared.
    EXPECT_FALSE(TarvoIIPlatformHelper::getApnsID(pushId));
    EXPECT_EQ(pushId, "kept");
}

TEST_F(ChannelTest, AChannelTakesOverTheExitOnlyIfItsWrapperIsThereOrItNeedsNone) {
    // 1364 and 851 take over the exit, while 1390 leaves it to the game even with the wrappers
    // present.
    EXPECT_TRUE(channel(1364).exitSdk());
    EXPECT_TRUE(channel(851).exitSdk());
    EXPECT_FALSE(channel(1390).exitSdk());
    // With the wrappers' package gone, 1364 no longer claims the exit. Otherwise the game would
    // leave the exit to a wrapper that cannot show it.
    host().setFallback("com/tarvo3/sdk/", [](const auto&, auto) { return std::nullopt; });
    EXPECT_FALSE(channel(1364).exitSdk());
}

TEST_F(ChannelTest, RoleEventsReachTheChannelsThatWantThem) {
    setRoleFacts();
    channel(503).onUpateDataToSdk();
    // The facts travel as one array of texts, in the order role id, name, level, logic server and
    // server name; the numbers are turned into text as well.
    EXPECT_EQ(lastCall("ucSdkSubmitExtendData"), (Values{java::Strings{"9", "Lan", "12", "34", "Ember"}}));
    channel(1420).roleLevelUp();
    EXPECT_EQ(lastCall("lvup"), (Values{"3", "12", "Lan"}));
    channel(1055).createRole();
    EXPECT_EQ(lastCall("createRole"), Values{"ppsmobile_s34"});

    // Here the calls must not reach Java: neither enterUserSetting nor facebookLogout is recorded.
    channel(499).enterUserCenter();
    channel(0, 72).getHarloSDK()->logoutFB();
    EXPECT_THAT(host().calls("enterUserSetting"), testing::IsEmpty());
    EXPECT_THAT(host().calls("facebookLogout"), testing::IsEmpty());
}

TEST_F(ChannelTest, CallbacksEncodeTheirTextsAndReportPurchases) {
    using namespace channel_callbacks;
    // The bytes are converted as they are, with no check of the encoding, so the lone E5 comes out
    // as two digits like the others.
    EXPECT_EQ(hexText("abc\xE5"), "616263E5");
    // 99 bytes give 198 digits, two for each byte. From 100 bytes on the result is empty, not
    // shortened.
    EXPECT_EQ(hexText(std::string(99, 'a')).size(), 198u);
    EXPECT_EQ(hexText(std::string(100, 'a')), "");
    EXPECT_EQ(jsonObject({{"sid", "a\",\\\n剑"}, {"name", ""}}), R"({"sid":"a\",\\\u000a剑","name":""})");

    // The purchase goes on to the game server as one message, and the fields have to be read there
    // in this order: a 16-bit number, the receipt, the signature, and 99 as a 32-bit number.
    rechargeCallBackPH("receipt", "signature", 99);
    server.expect(0x4CCA, Wire().u16(7).str("receipt").str("signature").u32(99));
}

}  // namespace
}  // namespace velora
