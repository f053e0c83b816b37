#include <cstdio>
#include <fstream>
#include <functional>
#include <random>

#include "Classes/app/MainController.h"
#include "Classes/app/StorageNotice.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/login/LoginScene.h"
#include "Classes/login/pages/UI_SelectRoleList.h"
#include "Classes/login/sdk/SpecialChannels.h"
#include "Classes/update/cache/MyResourceManager.h"
#include "desktop/host/Device.h"
#include "desktop/probe/Probe.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "platform/engine/sprites/Sprite.h"
#include "tests/Classes/login/AccountServiceTest.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/game/LetterSizes.h"
#include "ui/components/UEPToggleButton.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

using rig::Wire;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

constexpr const char* kAgreed = "<status>1</status><message>Done</message>";

Wire role(uint32_t id, int profession, int gender, std::string_view name) {
    return Wire().u32(id).u8(profession).u8(gender).u16(12).str(name).str("Town").u8(0).str("").u32(77);
}

/// The real login scene, between a scripted account service and a scripted game server.
class LoginSceneTest : public rig::AccountServiceTest {
public:
    LoginSceneTest() {
        vl::IniSimpleToolA* config = GlobalConfig::addConfig("res://system.ini");
        config->SetValue("Http", "urlB", service.url("/").c_str());
        config->SetLongValue("Http", "portB", service.port());
        server.setDeliver([this] { frames(2); });
    }

    void start(const std::string& serverState = "<status>1</status><srvstate>0</srvstate>") {
        engine::Director::instance().replaceScene(LoginScene::createScene(kHomePage));
        frames();
        answer(29, serverState);
    }

    /// The next form must be of this type. Gives its body.
    std::string answer(int type, const std::string& elements) {
        rig::HttpRequest request = service.expect();
        for (; request.method == "GET"; request = service.expect()) {
            service.reply("\n");  // a version file without packs
        }
        EXPECT_THAT(request.body, HasSubstr("&type=" + std::to_string(type) + "&"));
        service.reply(elements);
        EXPECT_TRUE(rig::eventually([] { return !vl::NHttpClient::isBusy(); }));
        frames(2);
        pass(0.4f);
        return request.body;
    }

    /// Zone 1 has Ember and Frost; zone 2 has the stopped Storm, and Tide, whose zone id is Frost's server id.
    std::string lists(int frostState = 2) const {
        const auto record = [&](const std::string& head, const std::string& notice = "") {
            return head + ",-,127.0.0.1," + std::to_string(server.port()) + ",-,0,0,0,0,1," + notice;
        };
        const std::string zone1 =
            record("1,0,1,11,1,1,Ember") + "||" + record("1,0,2,12," + std::to_string(frostState) + ",2,Frost");
        const std::string zone2 =
            record("2,0,3,23,0,0,Storm", "Closed for repairs") + "||" + record("2,0,4,24,1,0,Tide");
        return "<recom>" + zone1 + "</recom><srvlist>" + zone2 + "||" + zone1 + "</srvlist>";
    }
    std::string acceptLogin() {
        return answer(2, kAgreed + ("<sign>sig</sign><time>5</time><username>ann</username>" + lists()));
    }

    /// As if Annette had played role 8 on Frost.
    void saveLogin() {
        account.setUserAccount("annette");
        account.setPassWord("secret1");
        account.setAccountForValidate("ann");
        account.setRoleId(8);
        account.getCurrentLoginServerInfo()->copyFrom(
            {.zoneId = 1, .serverId = 2, .logicServerId = 12, .name = "Frost"});
        account.saveToLocal(LastLoginSavedData::kEverything);
    }
    void openServers() {
        saveLogin();
        start();
        choose("an2");
        acceptLogin();
    }
    /// Plays the chosen server's side as far as the request for the roles.
    void admit(uint32_t logicServerId) {
        server.expectConnection();
        EXPECT_EQ(server.expect(0x1048).body.numberAt(14, 4), logicServerId);
        server.reply(0x1049, selection("127.0.0.1"));
        server.expect(0x200E, Wire().str("ann").str("code"));
        server.reply(0x200F);
        server.expect(0x2002, Wire().str("ann").u32(logicServerId).u8(2));
    }
    Wire selection(std::string_view host) const {
        return Wire().str("").str("code").zeros(12).str(host).u16(server.port());
    }
    void openRoles(const Wire& roles) {
        openServers();
        choose("\"Ember\"");
        admit(11);
        server.reply(0x2003, roles);
    }

    /// With the saved login, as far as the account service's answer.
    void startFastLogin() {
        saveLogin();
        start();
        choose("start");
        acceptLogin();
    }
    /// A reply that never comes ends fast mode, and the start button begins it anew.
    void expectTimeOutAndATapThatLogsInAgain() {
        EXPECT_TRUE(isFast());
        pass(11);
        EXPECT_EQ(warning(), (TextId{TextTable::LoadingRes, 16}.text()));
        EXPECT_FALSE(isFast());
        choose("start");
        EXPECT_TRUE(isFast());
        acceptLogin();
    }

    void choose(const char* target) {
        tap(target);
        settle();
    }

    /// From the security panel, the form behind `button` with Annette's account and `password` in its first two rows.
    void fillSecurityForm(const char* button, std::string_view password) {
        choose(button);
        type("sr0", "annette");
        type("sr1", password);
    }
    /// The same, starting from the home page of a saved login.
    void startAndFillSecurityForm(const char* button, std::string_view password) {
        saveLogin();
        start();
        choose("aqzx");
        fillSecurityForm(button, password);
    }
    /// Types on in the row that has the keyboard, without ending it, and gives the warning shown a moment later.
    std::string typeOn(std::string_view text) {
        engine::host::insertText(text);
        pass(0.1f);
        return warning();
    }
    static bool isFast() {
        return dynamic_cast<LoginProcessListenerOfficialFast*>(node<LoginScene>("LoginScene")->get()) != nullptr;
    }
};

TEST_F(LoginSceneTest, ANewPlayerRegistersPicksAServerAndCreatesARole) {
    start();
    type("RegistInput/sr", "annette");
    type("RegistInput/sr1", "secret1");
    choose("RegistInput/b2");
    EXPECT_THAT(answer(1, kAgreed), HasSubstr("&username=annette&password=rsa(secret1)&"));
    EXPECT_THAT(host().calls("saveScreenToAlbums"), testing::IsEmpty()) << "the player did not ask for a picture";
    acceptLogin();
    EXPECT_FALSE(sees("UI_RecommendServerList/b1")) << "there is no last server";

    choose("\"Ember\"");
    EXPECT_EQ(server.expectConnection(), Wire().u16(0).u32(0));
    server.expect(0x1048,
                  Wire().u64(5).str("sig").u32(11).u8(0).u8(1).str(device).str("ann").u32(1).u32(3).u16(7).u32(2649));
    server.reply(0x1049, selection("127.0.0.1"));
    server.expect(0x200E);
    server.reply(0x200F);
    server.expect(0x2002);
    server.reply(0x2003, Wire().u16(0));
    server.expect(0xD050, Wire().u32(11));
    server.reply(0xD051, Wire().str("Elia"));

    choose("TapButton4");
    choose("b1");
    server.expect(0x2000, Wire().u32(11).str("ann").str("Elia").u8(21).u8(1).zeros(13).u8(1));
    server.reply(0x2001, Wire().u32(42));
    EXPECT_EQ(server.expect(0x2006, Wire().str("ann").u8(2).str(device).str("code").u32(11).u32(3).u32(7).u8(2)).roleId,
              42u);
    server.reply(0x2007);
    server.expect(0x341B);
    server.expect(0x341D);
    EXPECT_EQ(ThirdSdkMgr::instance()->getSdkGameInfo().getServerName(), "Ember");

    AccountData nextRun;
    nextRun.loadFromLocal();
    EXPECT_EQ(nextRun.getRoleId(), 42u);
}

TEST_F(LoginSceneTest, RegistrationChecksTheAgreementAndTheInputsAndAGuestGetsAnAccount) {
    start();
    type("RegistInput/sr", "ab");
    EXPECT_EQ(warning(), "An account name has 6 to 11 characters.");
    choose("dui");
    choose("RegistInput/b1");
    EXPECT_EQ(warning(), "Please accept the terms first.");
    choose("dui");
    choose("RegistInput/b1");
    answer(46, "<status>1</status><username_yk>guest7</username_yk><password_yk>abcdef</password_yk>");
    EXPECT_TRUE(sees("\"guest7\""));
    EXPECT_FALSE(sees("\"abcdef\"")) << "the password is masked without a picture";
    pass(0.5f);
    EXPECT_THAT(acceptLogin(), EndsWith("&password=rsa(abcdef)"));
    EXPECT_THAT(host().calls("saveScreenToAlbums"), testing::IsEmpty());
}

// A form's warning lies off the form's heading and fields, and goes with the form: over the page that the player goes
// on to it would tell of nothing there. One of a form that closes with the tap that warned stays.
TEST_F(LoginSceneTest, AFormsWarningLeavesWhatTheFormShowsAndGoesWithIt) {
    constexpr const char* kTooShort = "An account name has 6 to 11 characters.";
    start();
    type("RegistInput/sr", "ab");
    frames(2);
    ASSERT_EQ(warning(), kTooShort);
    const engine::Rect line = screenBoxOf(*node(std::string("\"") + kTooShort + "\""));
    for (const char* part : {"RegistInput/\"New account\"", "RegistInput/sr", "RegistInput/close"}) {
        EXPECT_FALSE(line.intersectsRect(screenBoxOf(*node(part)))) << part;
    }
    choose("RegistInput/close");
    ASSERT_TRUE(sees("LoginInput"));
    pass(0.5f);
    EXPECT_EQ(warning(), "");
}

// Each field takes as many characters as its hint and its warning name, and no more: the name of a new account is
// shorter than the one that logs in, and its form says so.
TEST_F(LoginSceneTest, EachFieldTakesTheLengthsThatItsHintAndItsWarningName) {
    struct Field {
        const char* input;
        const char* hint;  // null where the hint names no figure
        const char* warning;
        const char* most;  // what the field shows of a long text typed after the short one
    };
    const Field registration[] = {
        {"RegistInput/sr", "6 to 11 letters or digits", "An account name has 6 to 11 characters.", "roles123456"},
        {"RegistInput/sr1", "6 to 13 letters or digits", "A password has 6 to 13 characters.", "●●●●●●●●●●●●●"},
    };
    start();
    ASSERT_TRUE(sees("RegistInput"));
    for (const Field& field : registration) {
        const std::string hint = std::string(field.input) == "RegistInput/sr" ? "RegistInput/nei1" : "RegistInput/nei2";
        EXPECT_EQ(text(hint), field.hint);
        type(field.input, "roles");  // the form judges a field as the player leaves it
        EXPECT_EQ(warning(), field.warning);
        type(field.input, "1234567890123456");
        EXPECT_EQ(text(field.input), field.most) << field.input;
    }

    choose("RegistInput/close");
    ASSERT_TRUE(sees("LoginInput"));
    type("LoginInput/sr", "roles");
    type("LoginInput/sr1", "secret1");
    choose("LoginInput/b2");
    EXPECT_EQ(warning(), "An account name has 6 to 13 characters.");
    type("LoginInput/sr", "1234567890123456");
    EXPECT_EQ(text("LoginInput/sr"), "roles12345678");
}

TEST_F(LoginSceneTest, ASavedLoginOfRandomBytesIsNotShownAndTheFormIsThatOfANewDevice) {
    std::ofstream saved(vl::FileControl::fullWritePathFromRelative("userLogin.dat"), std::ios::binary);
    std::mt19937 random(7);
    for (int byte = 0; byte < 492; ++byte) {
        saved.put(static_cast<char>(random()));
    }
    saved.close();
    start();
    EXPECT_TRUE(sees("RegistInput"));
    EXPECT_EQ(text("tx1"), "");
    EXPECT_EQ(text("tx2"), "");
}

TEST_F(LoginSceneTest, TheAlbumBoxStartsUntickedAndThePasswordShowsOnlyWhileItIsTicked) {
    start();
    type("RegistInput/sr", "annette");
    type("RegistInput/sr1", "secret1");
    EXPECT_FALSE(sees("\"secret1\""));
    choose("dui1");
    EXPECT_TRUE(sees("\"secret1\""));
    choose("dui1");
    EXPECT_FALSE(sees("\"secret1\""));
    choose("dui1");
    choose("RegistInput/b2");
    answer(1, kAgreed);
    EXPECT_EQ(host().calls("saveScreenToAlbums").size(), 1u) << "the player asked for a picture";
}

// Without a key, or with a password too long for it, the request is not sent, and no reply is waited for.
TEST_F(LoginSceneTest, ARequestWhosePasswordCannotBeEncryptedIsToldAtOnceAndNotAwaited) {
    const std::string notSent = TextId{TextTable::Login, 26}.text();
    const auto expectToldAndTheFormStays = [&](const char* button) {
        choose(button);
        EXPECT_EQ(warning(), notSent);
        EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
        EXPECT_TRUE(sees(button));
    };
    host().remove(vl::PlatformHelper::kHelperClass, "RSAEnCrypto");
    start();
    type("RegistInput/sr", "annette");
    type("RegistInput/sr1", "secret1");
    expectToldAndTheFormStays("RegistInput/b2");

    saveLogin();
    start();
    choose("start");
    EXPECT_EQ(warning(), notSent);
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
    EXPECT_FALSE(isFast());
    pass(11);
    EXPECT_NE(warning(), (TextId{TextTable::LoadingRes, 16}.text()));

    choose("aqzx");
    fillSecurityForm("hdo/b1", "secret1");
    type("sr2", "secret2");
    expectToldAndTheFormStays("ModifyPassword/b1");
    choose("ModifyPassword/close");
    choose("hdo/back");

    host().set(vl::PlatformHelper::kHelperClass, "RSAEnCrypto",
               [](const std::string& text, const std::string&, const std::string&) { return "rsa(" + text + ")"; });
    choose("start");
    EXPECT_TRUE(isFast());
    acceptLogin();
}

// A reply cut short, or garbled, reads as a failure without a reason; the player is told as of one that never came.
TEST_F(LoginSceneTest, ARegistrationOrLoginReplyThatCannotBeReadIsToldAndTheFormStays) {
    const std::string unread = TextId{TextTable::LoadingRes, 16}.text();
    start();
    type("RegistInput/sr", "annette");
    type("RegistInput/sr1", "secret1");
    choose("RegistInput/b2");
    answer(1, "<status>1</stat");
    EXPECT_EQ(warning(), unread);
    EXPECT_TRUE(sees("RegistInput/b2"));

    choose("RegistInput/b2");
    answer(1, kAgreed);
    answer(2, "<sta");
    EXPECT_EQ(warning(), unread);
}

// The hint asks for a touch anywhere, which starts the game only while no box stands over the home page.
TEST_F(LoginSceneTest, TheHintToTapAnywhereShowsOnlyWhileNothingStandsOverTheHomePage) {
    start();
    settle();
    ASSERT_TRUE(sees("RegistInput"));
    EXPECT_FALSE(sees("tsdj")) << "under the new account's box";
    choose("RegistInput/close");  // which leaves the login box
    ASSERT_TRUE(sees("LoginInput"));
    EXPECT_FALSE(sees("tsdj")) << "under the login box";
    choose("LoginInput/close");
    EXPECT_TRUE(sees("tsdj"));
    choose("aqzx");
    EXPECT_FALSE(sees("tsdj")) << "under the security panel";
}

// The back key asks once whether to leave the game; a second press while it asks does nothing, and only the
// question's own buttons answer it.
TEST_F(LoginSceneTest, TheBackKeyAsksOnceToLeaveAndASecondPressLeavesTheQuestionStanding) {
    start();
    settle();
    pressBack();
    settle();
    ASSERT_TRUE(sees("\"Leave the game?\""));
    pressBack();
    settle();
    EXPECT_EQ(desktop::probe::findAll("PopUpUI").size(), 1u);
    EXPECT_TRUE(sees("\"Leave the game?\"")) << "a second back key answered the question to quit";
    choose("PopUpUI/but2");
    EXPECT_FALSE(sees("\"Leave the game?\""));
    EXPECT_FALSE(desktop::exitRequested());
    EXPECT_TRUE(sees("RegistInput")) << "the page beneath stays as it was";
}

// A screen that grows wider under the home page, as a phone's that unfolds, lays the page out again as the backdrop
// covers it: the logo stays over the middle, the account by the left of the foot and the server by its right, the
// version in the top left corner.
TEST_F(LoginSceneTest, TheHomePageFollowsANewSizeOfTheScreenPartByPart) {
    start();
    settle();
    choose("RegistInput/close");
    choose("LoginInput/close");
    settle();
    const engine::Node* page = node("HomePage");
    ASSERT_NE(page, nullptr);
    // The widest picture over the upper half of the page but the backdrop: the logo.
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const engine::Node* logo = nullptr;
    std::function<void(const engine::Node&)> find = [&](const engine::Node& part) {
        const engine::Rect drawn = screenBoxOf(part);
        if (dynamic_cast<const engine::Sprite*>(&part) && part.isVisible() && drawn.getMinY() > screen.getMidY() &&
            drawn.size.width < screen.size.width && (!logo || drawn.size.width > screenBoxOf(*logo).size.width)) {
            logo = &part;
        }
        for (const engine::Ref<engine::Node>& child : part.getChildren()) {
            find(*child);
        }
    };
    find(*page);
    ASSERT_NE(logo, nullptr) << "the logo over the top of the page";
    const auto box = [&](const std::string& name) { return screenBoxOf(*node(name)); };
    const engine::Rect before = engine::Director::instance().getScreenRect();
    const engine::Rect account = box("k1");
    const engine::Rect server = box("k2");
    const engine::Rect words = screenBoxOf(*logo);
    ASSERT_NEAR(words.getMidX(), before.getMidX(), 2);

    engine::host::surfaceResized(2400, 1080);
    settle();
    const engine::Rect after = engine::Director::instance().getScreenRect();
    ASSERT_GT(after.size.width, before.size.width + 100);
    EXPECT_NEAR(screenBoxOf(*logo).getMidX(), after.getMidX(), 2);
    EXPECT_NEAR(screenBoxOf(*logo).getMaxY() - after.getMaxY(), words.getMaxY() - before.getMaxY(), 2);
    EXPECT_NEAR(box("k1").getMinX() - after.getMinX(), account.getMinX() - before.getMinX(), 2);
    EXPECT_NEAR(after.getMaxX() - box("k2").getMaxX(), before.getMaxX() - server.getMaxX(), 2);
    EXPECT_NEAR(box("k1").getMinY() - after.getMinY(), account.getMinY() - before.getMinY(), 2);
}

// A screen that goes to another size and back leaves the home page as it was: each part back in its own place, however
// many sizes it passed through, as the account's box by the left of the foot.
TEST_F(LoginSceneTest, TheHomePageReturnsToItsPlacesWhenTheScreenReturnsToItsSize) {
    start();
    settle();
    choose("RegistInput/close");
    choose("LoginInput/close");
    settle();
    const engine::Rect screen = engine::Director::instance().getScreenRect();
    const auto box = [&](const std::string& name) { return screenBoxOf(*node(name)); };
    const engine::Rect account = box("k1");
    const engine::Rect server = box("k2");
    for (const auto& [width, height] : {std::pair(800, 480), std::pair(2400, 1080), std::pair(1280, 720)}) {
        engine::host::surfaceResized(width, height);
        settle();
        engine::host::surfaceResized(static_cast<int>(screen.size.width), static_cast<int>(screen.size.height));
        settle();
        const std::string size = " after " + std::to_string(width) + "x" + std::to_string(height);
        EXPECT_NEAR(box("k1").getMinX(), account.getMinX(), 2) << size;
        EXPECT_NEAR(box("k1").getMinY(), account.getMinY(), 2) << size;
        EXPECT_NEAR(box("k2").getMaxX(), server.getMaxX(), 2) << size;
    }
}

TEST_F(LoginSceneTest, TheHomePageNamesTheSavedAccountAndItsServerUnlessTheOverseasSdkLogsIn) {
    saveLogin();
    start();
    EXPECT_FALSE(sees("RegistInput"));
    EXPECT_EQ(text("tx1"), "annette");
    EXPECT_EQ(text("tx2"), "Frost");

    ThirdSdkMgr::instance()->initSdk(72, 1);
    start();
    EXPECT_EQ(text("tx2"), "") << "the layout's own text stays";
}

TEST_F(LoginSceneTest, FastLoginFollowsAHandOverAndEntersTheLastRole) {
    startFastLogin();
    server.expectConnection();
    server.expect(0x1048);
    server.sendRaw(rig::serverFrame(0x1049, selection("localhost")), 1);
    frames();
    EXPECT_EQ(server.expectConnection(), Wire().u16(0).u32(2));
    server.expect(0x200E);
    server.reply(0x200F);
    server.expect(0x2002);
    server.reply(0x2003, Wire().u16(2).add(role(7, 1, 0, "A")).add(role(8, 1, 0, "B")));
    EXPECT_EQ(server.expect(0x2006).roleId, 8u);

    EXPECT_TRUE(isFast());
    server.refuse(0x2007, "No such role");
    EXPECT_EQ(warning(), "No such role");
    EXPECT_FALSE(isFast());
}

TEST_F(LoginSceneTest, AFastLoginThatGetsNoReplyEndsSoThatTheNextTapTriesAgain) {
    startFastLogin();
    server.expectConnection();
    server.expect(0x1048);
    expectTimeOutAndATapThatLogsInAgain();
}

TEST_F(LoginSceneTest, AFirstMapThatNeverComesIsToldAndTheNextTapLogsInAgain) {
    startFastLogin();
    admit(12);
    server.reply(0x2003, Wire().u16(1).add(role(8, 1, 0, "B")));
    server.expect(0x2006);
    server.reply(0x2007);

    expectTimeOutAndATapThatLogsInAgain();
}

TEST_F(LoginSceneTest, ARefusedFastLoginLeavesThePlayerToLogInByHandWithAMaskedPassword) {
    saveLogin();
    start();
    choose("start");
    answer(2, "<message>Wrong password</message>");
    EXPECT_EQ(warning(), "Wrong password");
    EXPECT_FALSE(isFast());

    choose("an1");
    EXPECT_EQ(text("LoginInput/sr"), "annette");
    EXPECT_FALSE(sees("\"secret1\""));
    choose("LoginInput/b2");
    EXPECT_THAT(acceptLogin(), EndsWith("&password=rsa(secret1)"));
}

/// What the key store cannot give: the password is not kept, and the saved account asks for it.
class SavedPasswordTest : public LoginSceneTest {
public:
    /// As the game starts again: the account data is only what the file gives.
    void restart() {
        account = AccountData();
        start();
    }
    /// Neither the start button nor the server button tries a login that the service can only refuse.
    void expectThePasswordAskedFor() {
        EXPECT_EQ(text("tx1"), "annette");
        for (const char* button : {"start", "an2"}) {
            choose(button);
            EXPECT_EQ(warning(), "Please enter your password.") << button;
            EXPECT_FALSE(TopMessage::getInstance()->hasWaits()) << button;
            EXPECT_FALSE(isFast()) << button;
            EXPECT_EQ(text("LoginInput/sr"), "annette") << button;
            choose("LoginInput/close");
        }
    }
};

TEST_F(SavedPasswordTest, WhatStandsAtTheKeysPathGivesWayAndTheNewAccountLogsInAtTheNextStart) {
    data.write("install.key/inner", "x");
    start();
    type("RegistInput/sr", "annette");
    type("RegistInput/sr1", "secret1");
    choose("RegistInput/b2");
    answer(1, kAgreed);
    acceptLogin();
    restart();
    choose("start");
    EXPECT_TRUE(isFast());
    EXPECT_THAT(acceptLogin(), EndsWith("&password=rsa(secret1)"));
}

// As a phone's store may: a null answer where the password was sealed before, no method where it is to be sealed.
TEST_F(SavedPasswordTest, AKeyStoreThatAnswersNothingIsToldOnceAndTheSavedAccountAsksForItsPassword) {
    saveLogin();
    host().set(LastLoginSavedData::kKeyStoreClass, "unseal", [](const java::Bytes&) { return java::Bytes(); });
    host().remove(LastLoginSavedData::kKeyStoreClass, "seal");
    restart();
    expectThePasswordAskedFor();

    choose("an1");
    type("LoginInput/sr1", "secret1");
    choose("LoginInput/b2");
    acceptLogin();
    account.saveToLocal(LastLoginSavedData::kEverything);
    EXPECT_EQ(warning(), (TextId{TextTable::Login, 27}.text()));
    pass(8);
    account.saveToLocal(LastLoginSavedData::kEverything);
    EXPECT_EQ(warning(), "") << "told once";

    restart();
    expectThePasswordAskedFor();
}

// A key that the storage fails to give is no forgotten password: the player hears that the storage fails, as for the
// login's own file, and the password is asked for until it mends.
TEST_F(SavedPasswordTest, AKeyThatTheStorageFailsToGiveIsToldAsTheStorageFailing) {
    saveLogin();
    const rig::FailingFile failing(data.path("install.key"));
    if (!failing.isMounted()) {
        GTEST_SKIP() << failing.whyNot();
    }
    restart();
    EXPECT_EQ(warning(), kCannotWriteData.text());
    expectThePasswordAskedFor();
}

TEST_F(SavedPasswordTest, AGarbledKeyAsksForThePasswordOnceAndThenKeepsItAgain) {
    saveLogin();
    data.write("install.key", std::string(32, 'g'));
    restart();
    expectThePasswordAskedFor();

    choose("an1");
    type("LoginInput/sr1", "secret1");
    choose("LoginInput/b2");
    EXPECT_THAT(acceptLogin(), EndsWith("&password=rsa(secret1)"));
    pass(8);
    account.saveToLocal(LastLoginSavedData::kEverything);  // as on entering the game
    EXPECT_EQ(warning(), "") << "the garbled key is a key";
    restart();
    choose("start");
    EXPECT_TRUE(isFast());
    EXPECT_THAT(acceptLogin(), EndsWith("&password=rsa(secret1)"));
}

TEST_F(LoginSceneTest, TheWaitingLineIsRefreshedInPlaceWithoutAWarningAndCanBeLeft) {
    openServers();
    // On a screen wider than the design the page still grows from the middle of what is seen.
    engine::Director& director = engine::Director::instance();
    director.setFrameSize({director.getUISize().width * 1.5f, director.getUISize().height});
    choose("\"Ember\"");
    admit(11);
    server.reply(0x2003, Wire().u32(2).u32(65), 4);
    settle();
    const engine::Node* page = node("UI_Queue");
    EXPECT_EQ(page->getAnchorPoint(), engine::Point(0.5f, 0.5f));
    EXPECT_EQ(warning(), "");
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
    server.push(0x2003, Wire().u32(1).u32(30), 4);
    EXPECT_EQ(node("UI_Queue"), page);
    EXPECT_EQ(text("UI_Queue/2"), "Your place in line: 1");

    choose("UI_Queue/close");
    server.expect(0x2029);
    EXPECT_FALSE(sees("UI_Queue"));
}

TEST_F(LoginSceneTest, TheFullListSwitchesZonesFollowsUpdatesAndShowsAStoppedServersNotice) {
    openServers();
    choose("an");
    EXPECT_THAT(texts("nk/fwq"), testing::UnorderedElementsAre("Ember", "Frost"));
    EXPECT_EQ(text("t1"), "Frost");
    pass(10);
    answer(101, lists(3));
    EXPECT_EQ(count("t3"), 2u);

    choose("fuwu[1]");
    choose("\"Storm\"");
    EXPECT_TRUE(sees("\"Closed for repairs\""));
    choose("but1");
    server.push(0x1024, Wire().u32(1).u32(1).u8(0));
    EXPECT_TRUE(sees("\"Ember\""));
    EXPECT_EQ(count("t5"), 1u);
    EXPECT_EQ(count("fuwu"), 2u);
    server.expectNothing();
}

// A zone of thousands of servers stands two a line, and only the lines in view are built: each shows its own servers as
// the list scrolls, a refresh keeps the place, and a tap far down chooses the server shown there.
TEST_F(LoginSceneTest, AZoneOfThousandsOfServersBuildsAScreenOfLinesAndATapFarDownChoosesItsServer) {
    constexpr int kServers = 10001;
    const auto nameOf = [](int index) {
        char text[8];
        std::snprintf(text, sizeof text, "S%05d", index);
        return std::string(text);
    };
    const auto zone = [&](int stoppedEvery) {
        std::string list;
        for (int index = 0; index < kServers; ++index) {
            const int state = index % stoppedEvery == 0 ? 0 : 1;
            list += (index == 0 ? "" : "||") +
                    vl::stringFormat("1,0,{0%d},{1%d},{2%d},0,", 100 + index, 100 + index, state);
            list += nameOf(index) + ",-,127.0.0.1," + std::to_string(server.port()) + ",-,0,0,0,0,1,Shut";
        }
        return "<srvlist>" + list + "</srvlist>";
    };
    openServers();
    choose("an");
    pass(10);
    answer(101, zone(7));
    settle();
    vl::UIScrollView* lines = node<vl_uiedit::UEScrollPan>("SelectServerList/nk")->getUIScrollView();
    const engine::Node* first = lines->getComponentByTag(0);
    ASSERT_NE(first, nullptr);
    const float height = first->getContentSize().height;
    const int atTop = lines->getComponentCount();
    EXPECT_GT(atTop, 1);
    EXPECT_LT(atTop, 30);
    const auto scrollTo = [&](int line) {
        lines->lookAt(0, static_cast<float>(line) * height, false);
        settle();
        EXPECT_LE(lines->getComponentCount(), atTop + 1) << line;
    };
    const auto entryIn = [&](int entry) {
        engine::Node* line = lines->getComponentByTag(entry / 2);
        return ui::Descendants(line ? line->getChildByTag(entry) : nullptr);
    };
    for (const int line : {kServers / 2, 2000, 0}) {
        scrollTo(line);
        for (const int entry : {2 * line, 2 * line + 1}) {
            SCOPED_TRACE(entry);
            const ui::Descendants shown = entryIn(entry);
            if (entry >= kServers) {
                EXPECT_FALSE(shown.getUENode("fwq") && shown.getUENode("fwq")->isVisible());
                continue;
            }
            EXPECT_EQ(shown.getText("1"), nameOf(entry));
            EXPECT_EQ(shown.getUENode("t5")->isVisible(), entry % 7 == 0);
        }
    }
    // A refresh that stops other servers keeps the list where it stands.
    scrollTo(3000);
    pass(10);
    answer(101, zone(3));
    settle();
    EXPECT_EQ(entryIn(6001).getText("1"), nameOf(6001));
    EXPECT_TRUE(entryIn(6000).getUENode("t5")->isVisible());
    tapAt(desktop::probe::centreOf(entryIn(6000).getUENode("fwq")));
    settle();
    EXPECT_TRUE(sees("\"Shut\""));
}

// Thousands of zones have toggles built only while in view: one tapped far down shows its zone, and it alone is
// shown checked wherever the toggles scroll.
TEST_F(LoginSceneTest, ThousandsOfZonesBuildAScreenOfTogglesAndOneTappedFarDownShowsItsZone) {
    constexpr int kZones = 3000;
    const auto nameOf = [](int zone) {
        char text[8];
        std::snprintf(text, sizeof text, "Z%04d", zone);
        return std::string(text);
    };
    std::string list;
    for (int zone = 1; zone <= kZones; ++zone) {
        list += (zone == 1 ? "" : "||") + vl::stringFormat("{0%d},0,1,1,1,0,", zone) + nameOf(zone);
        list += ",-,127.0.0.1," + std::to_string(server.port()) + ",-,0,0,0,0,1,Shut";
    }
    openServers();
    choose("an");
    pass(10);
    answer(101, "<srvlist>" + list + "</srvlist>");
    settle();
    // A pushed state makes the toggles anew, for every zone now listed.
    server.push(0x1024, Wire().u32(1).u32(1).u8(0));
    settle();
    vl::UIScrollView* toggles = node<vl_uiedit::UEScrollPan>("SelectServerList/hd")->getUIScrollView();
    const int atTop = toggles->getComponentCount();
    EXPECT_GT(atTop, 1);
    EXPECT_LT(atTop, 30);
    // The toggle of a zone's index, which must be in view.
    const std::function<ui::UEPToggleButton*(engine::Node&, int)> find = [&](engine::Node& parent, int zone) {
        for (const auto& child : parent.getChildren()) {
            auto* toggle = dynamic_cast<ui::UEPToggleButton*>(child.get());
            if (toggle && toggle->getName() == "fuwu" && toggle->getTag() == zone && toggle->isVisible()) {
                return toggle;
            }
            if (ui::UEPToggleButton* found = find(*child, zone)) {
                return found;
            }
        }
        return static_cast<ui::UEPToggleButton*>(nullptr);
    };
    const auto toggleOf = [&](int zone) { return find(*toggles, zone); };
    // The layout's own toggle, of the first zone, is checked.
    ASSERT_NE(toggleOf(0), nullptr);
    EXPECT_TRUE(toggleOf(0)->getIsChecked());
    const float step = 100;
    toggles->lookAt(0, step * 2000, false);
    settle();
    EXPECT_LE(toggles->getComponentCount(), atTop + 1);
    ui::UEPToggleButton* far = toggleOf(2000);
    ASSERT_NE(far, nullptr);
    EXPECT_FALSE(far->getIsChecked());
    tapAt(desktop::probe::centreOf(far));
    settle();
    EXPECT_THAT(texts("nk/fwq"), testing::ElementsAre(nameOf(2001)));
    EXPECT_TRUE(toggleOf(2000)->getIsChecked());
    toggles->lookAt(0, step * 1000, false);
    settle();
    ASSERT_NE(toggleOf(1000), nullptr);
    EXPECT_FALSE(toggleOf(1000)->getIsChecked());
    toggles->lookAt(0, step * 2000, false);
    settle();
    EXPECT_TRUE(toggleOf(2000)->getIsChecked());
    toggles->lookAt(0, 0, false);
    settle();
    EXPECT_FALSE(toggleOf(0)->getIsChecked());
    EXPECT_FALSE(toggleOf(1)->getIsChecked());
}

TEST_F(LoginSceneTest, OnlyTheServerThatWasSelectedGoesStraightToItsRoles) {
    openServers();
    for (const bool again : {false, true}) {
        choose("a2/bt");
        again ? void(server.expect(0x2002)) : admit(12);
        server.reply(0x2003, Wire().u16(1).add(role(8, 1, 0, "A")));
        choose("close");
        choose("an2");
    }
    choose("an");
    choose("fuwu[1]");
    choose("\"Tide\"");
    admit(24);
}

TEST_F(LoginSceneTest, ARefreshWhileTheChosenServerIsBeingSelectedKeepsTheChoice) {
    openServers();
    choose("\"Ember\"");
    server.expectConnection();
    EXPECT_EQ(server.expect(0x1048).body.numberAt(14, 4), 11u);
    // The list that the page asked for meanwhile names the saved server, Frost, too.
    pass(10);
    answer(101, lists());
    EXPECT_EQ(account.getCurrentLoginServerInfo()->getLogicSvrID(), 11);
    server.reply(0x1049, selection("127.0.0.1"));
    server.expect(0x200E, Wire().str("ann").str("code"));
    server.reply(0x200F);
    server.expect(0x2002, Wire().str("ann").u32(11).u8(2));
}

TEST_F(LoginSceneTest, ARefusedServerLeadsToANewSceneThatStillHearsTheService) {
    openServers();
    choose("\"Ember\"");
    server.expectConnection();
    server.expect(0x1048);
    server.refuse(0x1049, "Bad sign");
    pass(2.1f);
    answer(29, "<status>1</status><srvstate>1</srvstate><content>Back at noon</content>");
    EXPECT_FALSE(account.getIsLogined());
    EXPECT_TRUE(sees("LoginNotice/\"Back at noon\""));
}

// The notice is the service's markup: the alphabet at 3,000 took 45 MB.
TEST_F(LoginSceneTest, AMaintenanceNoticeShowsNoLargerThanAChatLine) {
    start(
        "<status>1</status><srvstate>1</srvstate><content><f size=\"20\">Back:<f "
        "size=\"3000\">ABCDEFGHIJKLMNOPQRSTUVWXYZ"
        "</f></f></content>");
    EXPECT_TRUE(sees("LoginNotice/\"Back:ABCDEFGHIJKLMNOPQRSTUVWXYZ\""));
    EXPECT_EQ(*rig::letterSizes(*node("LoginNotice")).rbegin(), 32);
}

TEST_F(LoginSceneTest, RolesArePagedThroughAndDeletedByTheirExactName) {
    openRoles(Wire().u16(2).add(role(7, 1, 0, "Bo")).add(role(9, 11, 1, "Isa")));
    EXPECT_TRUE(sees("ren1") && !sees("TapButton1"));
    choose("TapButton2");
    EXPECT_TRUE(sees("ren6") && sees("TapButton1") && !sees("TapButton2"));
    EXPECT_EQ(text("name"), "Isa");

    choose("aqzx");
    type("sr0", "Is");
    choose("b1");
    EXPECT_EQ(warning(), "That is not the hero's name.");
    type("sr0", "a");
    choose("b1");
    server.expect(0x2004, Wire().u32(9).u32(11));
    server.reply(0x2005);
    server.expect(0x2002);
    server.reply(0x2003, Wire().u16(1).add(role(7, 1, 0, "Bo")));
    choose("dj");
    EXPECT_EQ(server.expect(0x2006).roleId, 7u);
}

TEST_F(LoginSceneTest, ARoleNeedsANameOfAtMostSixCharactersAndTheArrowsWrap) {
    openRoles(Wire().u16(0));
    server.expect(0xD050);
    server.refuse(0xD051, "No names left");
    choose("TapButton1");
    choose("b1");
    EXPECT_EQ(warning(), "Please give your hero a name.");

    // A figure that has stood unseen for a while is let go when another role is shown.
    MyResourceManager& cache = *MyResourceManager::getInstance(true);
    const engine::Weak<vl::CellResource> figure = cache.addResource("uieffect/loadingRes/maploading.xml", false);
    for (int frame = 0; frame < 31; ++frame) {
        cache.beginRender();
        cache.setResourceInfo(figure, false, 100, 0, false);
        cache.endRender();
    }
    EXPECT_FALSE(figure->isUnload());
    node<LoginWindow>("UI_CreateRole")->onTouchFromUEComp("left", nullptr);
    EXPECT_TRUE(figure->isUnload());
    cache.destoryAll();

    type("sr", "Eliana");
    type("sr", "s");
    choose("b1");
    server.expect(0x2000, Wire().u32(11).str("ann").str("Eliana").u8(11).u8(1).zeros(14));
}

// Making or deleting a role is the role page's question: the server's refusal is the page's line, which goes with it.
TEST_F(LoginSceneTest, TheServersRefusalOfARoleDeletedGoesWithTheRoleList) {
    openRoles(Wire().u16(2).add(role(7, 1, 0, "Bo")).add(role(9, 11, 1, "Isa")));
    choose("aqzx");
    type("sr0", "Bo");
    choose("b1");
    server.expect(0x2004, Wire().u32(7).u32(11));
    expectARefusalThatGoesWith(*node<LoginWindow>("UI_SelectRoleList"), 0x2005, "Bo leads a guild");
}

TEST_F(LoginSceneTest, TheServersRefusalOfARoleMadeGoesWithTheCreationPage) {
    openRoles(Wire().u16(0));
    server.expect(0xD050);
    server.refuse(0xD051, "No names left");
    type("sr", "Eliana");
    choose("b1");
    server.expect(0x2000);
    expectARefusalThatGoesWith(*node<LoginWindow>("UI_CreateRole"), 0x2001, "That name is taken");
}

// The proposed name is something the player can do without: the page stays when it does not come.
TEST_F(LoginSceneTest, ARoleIsMadeWithATypedNameWhenNoNameIsProposed) {
    openRoles(Wire().u16(0));
    server.expect(0xD050);
    pass(10.5f);
    settle();
    ASSERT_TRUE(sees("UI_CreateRole"));
    type("sr", "Eliana");
    choose("b1");
    server.expect(0x2000);
}

// The account service's refusal is the line of the form or page that asked, and goes with it; its word that the
// password has changed stays as the form that asked closes.
TEST_F(LoginSceneTest, TheServicesRefusalGoesWithTheFormThatAskedAndItsWordOfAChangeStays) {
    saveLogin();
    start();
    choose("aqzx");
    const auto askForTheChange = [&](const std::string& answered) {
        fillSecurityForm("hdo/b1", "secret1");
        type("sr2", "secret2");
        choose("ModifyPassword/b1");
        answer(3, answered);
    };
    askForTheChange("<status>2</status><message>Wrong password</message>");
    EXPECT_EQ(warning(), "Wrong password");
    ASSERT_TRUE(sees("ModifyPassword"));
    choose("ModifyPassword/close");
    settle();
    EXPECT_EQ(warning(), "");

    askForTheChange("<status>1</status><message>Your password has been changed.</message>");
    settle();
    EXPECT_FALSE(sees("ModifyPassword"));
    EXPECT_EQ(warning(), "Your password has been changed.");
}

// A new account refused: the box stays with the line, which goes as the box closes.
TEST_F(LoginSceneTest, TheServicesRefusalOfANewAccountGoesWithItsBox) {
    start();
    type("RegistInput/sr", "annette");
    type("RegistInput/sr1", "secret1");
    choose("RegistInput/b2");
    answer(1, "<status>2</status><message>That account exists</message>");
    expectTheWarningGoesWith(*node<LoginWindow>("RegistInput"), "That account exists");
}

// The phone form's warning tells of a number that is wrong: it goes once the number typed is right.
TEST_F(LoginSceneTest, ThePhoneFormsWarningGoesOnceTheNumberTypedIsRight) {
    startAndFillSecurityForm("hdo/b2", "secret1x");
    tap("sr2");
    EXPECT_EQ(warning(), "That is not a phone number.");
    EXPECT_EQ(typeOn("55"), "That is not a phone number.") << "a number still too short is not yet right";
    EXPECT_EQ(typeOn("51234"), "") << "the number typed is right before the keyboard goes";
}

// The old and the new password share one check and its words: the complaint about one stays while the other is
// typed right, and goes once the one it told of is.
TEST_F(LoginSceneTest, AComplaintAboutOnePasswordStaysWhileTheOtherIsTypedRight) {
    startAndFillSecurityForm("hdo/b1", "secret1");
    tap("sr2");
    EXPECT_EQ(warning(), "Please enter a password.");
    tap("sr1");
    EXPECT_EQ(typeOn("x"), "Please enter a password.") << "the new password is still to be entered";
    tap("sr2");
    EXPECT_EQ(typeOn("secret2y"), "") << "both passwords typed are right";
}

TEST_F(LoginSceneTest, ThePasswordIsChangedAndAPhoneBoundFromTheSecurityPanel) {
    startAndFillSecurityForm("hdo/b1", "secret1");
    type("sr2", "secret1");
    EXPECT_EQ(warning(), "The new password must differ from the old one.");
    type("sr2", "x");
    EXPECT_THAT(texts("\"secret\""), testing::IsEmpty()) << "without a picture the new password is masked too";
    choose("ModifyPassword/dui1");
    EXPECT_THAT(texts("\"secret\""), ElementsAre("secret1x"));
    choose("ModifyPassword/b1");
    EXPECT_THAT(answer(3, kAgreed), EndsWith("&oldpwd=rsa(secret1)&newpwd=rsa(secret1x)"));
    EXPECT_FALSE(sees("ModifyPassword"));
    EXPECT_EQ(account.getPassWord(), "");

    fillSecurityForm("hdo/b2", "secret1x");
    type("sr2", "5551234");
    choose("BindMobileCode/b1");
    answer(22, kAgreed);
    EXPECT_EQ(text("BindInputCode/m2"), "5551234");
    type("sr0", "99");
    choose("BindInputCode/b1");
    EXPECT_THAT(answer(23, "<status>2</status><message>Wrong code</message>"),
                EndsWith("rsa(secret1x)&verificationcode=99"));
    EXPECT_EQ(warning(), "Wrong code");

    choose("hdo/back");
    EXPECT_FALSE(sees("hdo"));
    choose("start");
    EXPECT_TRUE(sees("LoginInput")) << "the new password is not known";
}

TEST_F(LoginSceneTest, AChannelLogsInAndOutThroughItsWrapper) {
    ThirdSdkMgr::instance()->initSdk(1, 1);
    start();
    EXPECT_FALSE(sees("k1") || sees("k2") || sees("RegistInput"));
    choose("start");
    EXPECT_THAT(acceptLogin(), EndsWith("&logintype=100&username=desktop&version=12&mac=" + device));
    EXPECT_TRUE(sees("UI_RecommendServerList"));

    ThirdSdkMgr::instance()->enterUserCenter();
    settle();
    EXPECT_FALSE(sees("UI_RecommendServerList") || account.getIsLogined());
}

TEST_F(LoginSceneTest, TheOverseasAndTencentEditionsHaveTheirOwnLogins) {
    ThirdSdkMgr::instance()->initSdk(72, 1);
    start();
    choose("start");
    choose("an1");
    EXPECT_EQ(host().calls("facebookLogin").size(), 1u);
    EXPECT_EQ(PublicConst::getInstance()->getChannelId(), 5103);

    ThirdSdkMgr::instance()->initSdk(1, 5015);
    start();
    choose("wx");
    EXPECT_EQ(host().calls("MSDKLogin").at(0).arguments.at(0), java::Value(1));
    EXPECT_FALSE(sees("tsdj"));
}

TEST_F(LoginSceneTest, TheFastAppLoginWithoutItsServerEndsFastModeOnce) {
    saveLogin();
    start();
    int failures = 0;
    std::unique_ptr<LoginProcessListenerBase> listener = LoginProcessListenerFactory::createByType(3);
    const auto subscription =
        engine::NotificationCenter::instance().subscribe(kObserverNotification, [&](engine::Object* posted) {
            if (dynamic_cast<NotificationFastLoginFailed*>(posted)) {
                ++failures;
                listener.reset();
            }
        });
    listener->onGetLoginResultPacket();
    EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace velora
