/*
 * Exercises the account side of the login: the HTTP requests and their typed replies, the parsers
 * that turn a reply into account state, the login file on disk, and the server list. The fixtures
 * share a base that supplies the service at the far end, the Java host whose calls are recorded,
 * and the player's account. Much of the state is shared: the HTTP controller and the server model
 * are singletons, and the account in memory is compared with a fresh one read from the file. A
 * test therefore often depends on the order of its steps, such as a baseline save before the file
 * is damaged, or a reply sent before the packet is polled.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "Classes/app/DataProcess.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/login/account/ResultParsers.h"
#include "platform/engine/services/Settings.h"
#include "tests/Classes/login/AccountServiceTest.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/engine/OtherUser.h"
#include "tests/support/engine/ReadOnlyFolder.h"
#include "tests/support/engine/TempFolder.h"
#include "velorasoft/core/files/FileControl.h"

namespace velora {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

class HttpServiceTest : public rig::AccountServiceTest {
public:
    // Reads the next request and answers it in one step, because the client has a packet to hand
    // out only once the service has replied. The body is copied first and is what the caller
    // checks.
    std::string posted() {
        const std::string body = service.expect().body;
        service.reply("<status>1</status>");
        return body;
    }
    // Polls until a packet arrives. The short circuit matters: once reply is set,
    // getResponcePacket is not called again, so a second packet cannot replace the first.
    // Ownership passes to the caller.
    std::unique_ptr<HttpResponsetPacket> nextReply() {
        std::unique_ptr<HttpResponsetPacket> reply;
        EXPECT_TRUE(waitFor([&] { return reply || (reply = client.getResponcePacket()); }));
        return reply;
    }

    // Bound when the fixture is built. A test that calls destoryInstance must not use this
    // reference afterwards.
    HttpServiceController& client = *HttpServiceController::getInstance();
};

TEST_F(HttpServiceTest, EachRequestHasItsFormAndItsReplyItsDataType) {
    // Each row holds the call, the data type its reply must carry, and the form after
    // "appid=1&type=". The two numbers are separate: checkAccount posts type 15 but its reply has
    // data type 5. In loginServer the arguments 1, 2, 3, 4, 5 become appid, channel, logintype,
    // ostype and version. An empty password, expansion or sdkversion leaves its field out. The mac
    // "a+/=" goes unescaped, while the code "1&type=3" is sent as "1%26type%3D3" and so cannot add
    // a second type field.
    const std::tuple<std::function<void()>, int, std::string> cases[] = {
        {[&] { client.getServerState(1, "a+/=", 2, 3, 4); }, 1, "29&mac=a+/=&channel=2&version=3&ostype=4&svn=2649"},
        {[&] { client.loginServer("ann", "pw", 1, 2, 3, 4, 5, "", ""); }, 2,
         "2&channel=2&ostype=4&logintype=3&username=ann&version=5&mac=" + device + "&password=rsa(pw)"},
        {[&] { client.loginServer("ann", "", 1, 2, 3, 4, 5, "{0%s}", "1.1"); }, 2,
         "2&channel=2&ostype=4&logintype=3&username=ann&version=5&mac=" + device + "&expansion={0%s}&sdkversion=1.1"},
        {[&] { client.accountRegist("ann", "pw", 1, 2, 3, 4, "m"); }, 3,
         "1&channel=2&ostype=4&logintype=3&username=ann&password=rsa(pw)&mac=m"},
        {[&] { client.refreshServerList(1, 2, "ann"); }, 4, "101&version=2&username=ann"},
        {[&] { client.checkAccount(1, "ann"); }, 5, "15&username=ann"},
        {[&] { client.checkPWD(1, "pw"); }, 6, "16&password=rsa(pw)"},
        {[&] { client.getPasswordBack(1, "555"); }, 7, "26&msisdn=555"},
        {[&] { client.changePassword(1, "ann", "a", "b"); }, 8, "3&username=ann&oldpwd=rsa(a)&newpwd=rsa(b)"},
        {[&] { client.getBindingCode(1, "ann", "pw", "555"); }, 9, "22&username=ann&password=rsa(pw)&msisdn=555"},
        {[&] { client.bindingMobile(1, "ann", "pw", "1&type=3"); }, 16,
         "23&username=ann&password=rsa(pw)&verificationcode=1%26type%3D3"},
        {[&] { client.getDisBindingCode(1, "ann", "pw", "555"); }, 17, "24&username=ann&password=rsa(pw)&msisdn=555"},
        {[&] { client.disBindingMobile(1, "ann", "pw", "42"); }, 18,
         "25&username=ann&password=rsa(pw)&verificationcode=42"},
        {[&] { client.fastRegister(1, 2, 3, 4, "m", 5); }, 19, "46&channel=2&ostype=4&version=5&logintype=3&mac=m"},
    };
    // One request is outstanding at a time, so the reply that is fetched belongs to the call just
    // sent.
    for (const auto& [send, dataType, form] : cases) {
        send();
        EXPECT_EQ(posted(), "appid=1&type=" + form);
        const auto reply = nextReply();
        EXPECT_EQ(reply->getDataType(), dataType);
        // The service sends bare elements; the client puts them inside one root, which an XML
        // document needs.
        EXPECT_EQ(reply->getBody(), "<root><status>1</status></root>");
    }
}

TEST_F(HttpServiceTest, AFailedTransferGivesNoReplyAndAPasswordThatCannotBeEncryptedNoRequest) {
    client.checkAccount(1, "ann");
    service.expect();
    // The body is the one that succeeds elsewhere, so the status 500 alone makes the transfer
    // fail.
    service.reply("<status>1</status>", 500);
    // Without this Java method the password cannot be encrypted, and checkPWD must report false
    // instead of posting.
    host().remove(vl::PlatformHelper::kHelperClass, "RSAEnCrypto");
    EXPECT_FALSE(client.checkPWD(1, "pw"));

    // Absence is shown by what comes next. This call carries no password, so it still goes out;
    // the service sees type 26 and not checkPWD's 16, and the first packet to arrive has the
    // password type and not that of the failed checkAccount.
    EXPECT_TRUE(client.getPasswordBack(1, "555"));
    EXPECT_THAT(posted(), HasSubstr("type=26"));
    EXPECT_EQ(nextReply()->getDataType(), kHttpFetchPassword);
}

TEST_F(HttpServiceTest, AnotherUsersTransferKeepsItsListenerAndOutlastsTheService) {
    // Listens to a transfer that does not belong to the account controller. The flag is set only
    // if the response is exactly "file", so an aborted or mixed-up transfer leaves it false.
    struct Download final : vl::NHttpListener {
        void httpComplete(vl::NHttpResponse* response) override { done = response->getResponseData() == "file"; }
        void httpProgress(const std::string&, double, double) override {}
        std::atomic<bool> done = false;
    } download;
    auto request = std::make_unique<vl::NHttpRequest>();
    request->parseURL(service.url("/file"));
    vl::NHttpClient::getInstance()->send(std::move(request), &download);
    client.checkAccount(1, "ann");
    service.expect();

    // The controller ends while a request that has reached the service is still unanswered. Ending
    // it must not cancel the download or detach its listener.
    HttpServiceController::destoryInstance();
    service.reply("file");
    // The listener is on this test's stack, so the test also waits until the HTTP client is idle
    // before it returns.
    EXPECT_TRUE(waitFor([&] { return download.done && !vl::NHttpClient::isBusy(); }));
}

TEST_F(HttpServiceTest, ASceneThatEndsTheServiceOverAReplyIsNotGivenANewOne) {
    // Ends the controller from inside the handling of its own packet, as a scene change may. The
    // loop in processAllHTTPData then has to stop without asking for the instance again.
    struct EndingScene final : DataProcess {
        void processHttpPacket(HttpResponsetPacket* packet) override {
            seen = packet->getDataType();
            HttpServiceController::destoryInstance();
        }
        int seen = 0;
    } scene;
    client.checkAccount(1, "ann");
    posted();
    // The reply arrives some time after it is sent, so the scene is pumped repeatedly until it has
    // seen a packet.
    EXPECT_TRUE(waitFor([&] {
        scene.processAllHTTPData(0);
        return scene.seen != 0;
    }));

    EXPECT_EQ(scene.seen, kHttpCheckAccount);
    // existingInstance looks without creating, so the check itself cannot bring a controller back.
    EXPECT_EQ(HttpServiceController::existingInstance(), nullptr);
}

using ResultParserTest = rig::AccountServiceTest;

TEST_F(ResultParserTest, ALoginNeedsEveryRequiredElementAndKeepsWhatCameBeforeAMissingOne) {
    std::string message;
    // A fresh parser is made for each text, but message and account are shared, so later checks
    // can see what an earlier parse left behind.
    const auto parse = [&](const std::string& elements) {
        const HttpResponsetPacket packet(kHttpLogin, elements);
        return LoginResultParserFactory::create()->parse(&packet, message);
    };
    EXPECT_FALSE(parse("<<<"));
    // The message is taken before the parse fails, but the time is not: it is 5 in the text, yet
    // the account's stamp stays 0, because a required element that comes earlier is missing.
    EXPECT_FALSE(parse("<message>Hi</message><time>5</time><status>1</status><srvlist/>"));
    EXPECT_EQ(message, "Hi");
    EXPECT_EQ(account.getTimeStamp(), 0u);

    const std::string head = "<message/><sign>s</sign><time>5</time><username>ann</username><token>t</token>";
    // Everything but the server list is there. The parse fails, yet the token read on the way
    // stays in the account.
    EXPECT_FALSE(parse(head + "<status>1</status>"));
    EXPECT_EQ(account.getSdkAccessToken(), "t");
    // An empty srvlist element is enough; it is its absence that fails the parse.
    EXPECT_TRUE(parse(head + "<status>1</status><srvlist/>"));
    EXPECT_TRUE(account.getIsLogined());
    EXPECT_EQ(host().calls("startPushService").at(0).arguments.at(0), java::Value("ann"));
    // Status 2 comes right after a successful login, so this shows that a refusal takes the
    // logged-in flag back.
    EXPECT_FALSE(parse(head + "<status>2</status>"));
    EXPECT_FALSE(account.getIsLogined());
}

TEST_F(ResultParserTest, ATakenNameRestoresTheEarlierAccountAndAnyOtherRefusalClearsIt) {
    account.setOldUserAccount("before");
    account.setOldUserPassword("pw");
    // Status 201 means that the name is taken, and the old name and password return. With status 2
    // both end up empty, although the old values are still set.
    for (const auto& [status, name, password] : {std::tuple("201", "before", "pw"), std::tuple("2", "", "")}) {
        // Set anew in each round, so that neither result can be left over from the round before.
        account.setUserAccount("wanted");
        const HttpResponsetPacket packet(kHttpRegister,
                                         "<message>No</message><status>" + std::string(status) + "</status>");
        std::string message;
        EXPECT_FALSE(RegisterResultParserFactory::create()->parse(&packet, message));
        EXPECT_EQ(account.getUserAccount(), name);
        EXPECT_EQ(account.getPassWord(), password);
    }
}

TEST_F(ResultParserTest, ANewAccountIsPhotographedOnlyWhenThePlayerAskedForIt) {
    const HttpResponsetPacket packet(kHttpRegister, "<message>Made</message><status>1</status>");
    // The host's recorded calls add up over the rounds, so false has to come first: 0 calls, then
    // 1 in total.
    for (const bool album : {false, true}) {
        account.setIsSaveAccountToAlbum(album);
        std::string message;
        EXPECT_TRUE(RegisterResultParserFactory::create()->parse(&packet, message));
        EXPECT_EQ(message, "Made");
        EXPECT_EQ(host().calls("saveScreenToAlbums").size(), album ? 1u : 0u);
    }
}

// Compares three views of one login: the account in memory, the raw bytes of the file, and what a
// new account reads from it.
class SavedLoginTest : public rig::AccountServiceTest {
public:
    std::string saved() const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Loads into a new object, so that the result comes from the file and not from what the
    // fixture's account remembers.
    static AccountData loaded() {
        AccountData fresh;
        fresh.loadFromLocal();
        return fresh;
    }

    const fs::path file = vl::FileControl::fullWritePathFromRelative("userLogin.dat");
};

// A saved login that another user placed, or could have changed, names an account that is not the player's: it logs
// nobody in, and the next save makes the file afresh, the user's alone.
TEST_F(SavedLoginTest, ALoginThatAnotherCouldWriteLogsNobodyIn) {
    account.setUserAccount("mallory");
    account.saveToLocal(127);
    // The baseline: the same file loads while its mode is right, so the empty name below is due to
    // the changed permission.
    ASSERT_EQ(loaded().getUserAccount(), "mallory");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write);
    EXPECT_TRUE(loaded().getIsFirstLogin());
    EXPECT_EQ(loaded().getUserAccount(), "");
    if (rig::canActAsAnotherUser()) {
        // The mode is put right first, so that the foreign owner is the one reason left to refuse
        // the file. Changing an owner needs privileges, hence the condition.
        fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_EQ(chown(file.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
        EXPECT_TRUE(loaded().getIsFirstLogin());
        EXPECT_EQ(loaded().getUserAccount(), "");
    }
    account.setUserAccount("annette");
    account.saveToLocal(127);
    EXPECT_EQ(loaded().getUserAccount(), "annette");
    // Writing into the existing file would have kept the other user as its owner. The mask 07777
    // drops the file type and keeps the permission and special bits, so the mode must be exactly
    // 0600.
    struct stat status{};
    ASSERT_EQ(stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, geteuid());
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// A saved login that is there but cannot be read may be the player's still: nothing is written over it, and the
// player hears that the storage fails.
TEST_F(SavedLoginTest, ALoginThatCannotBeReadIsNotWrittenOver) {
    if (!rig::canActAsAnotherUser()) {
        GTEST_SKIP() << "root reads any file";
    }
    account.setUserAccount("annette");
    account.saveToLocal(127);
    const std::string before = saved();
    // The data folder and the file are the other user's, who has shut the file to everyone, itself included.
    const fs::path folder = file.parent_path();
    // The execute bit lets the other user pass through the data folder to the login without
    // listing it.
    fs::permissions(data.path(""), fs::perms::owner_all | fs::perms::others_exec);
    // The other user will own this folder and so could replace a file in it. The save therefore
    // has to hold back by its own decision, not because the system refuses.
    fs::permissions(folder, fs::perms::owner_all);
    fs::permissions(file, fs::perms::none);
    ASSERT_EQ(chown(folder.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    ASSERT_EQ(chown(file.c_str(), rig::kOtherUser, rig::kOtherUser), 0);
    // The outcome comes back as one number: 1 is added if a login was loaded and 2 if no warning
    // was shown, so 3 means both went wrong and 0 neither.
    EXPECT_EQ(rig::asAnotherUser([] {
                  AccountData fresh;
                  fresh.loadFromLocal();
                  fresh.setUserAccount("someone");
                  fresh.saveToLocal(127);
                  // The texts are not this user's to read: that something is told is all that shows here.
                  const bool told = !warning().empty();
                  return (fresh.getIsFirstLogin() ? 0 : 1) + (told ? 0 : 2);
              }),
              0);
    // Read with the test's own privileges, which the mode of the file does not stop.
    EXPECT_EQ(saved(), before);
}

// On a store that refuses every write, the settings and the login are lost: the player hears of it, once a run.
TEST_F(SavedLoginTest, SavesThatFailAreToldOnce) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    const std::string told = "The game cannot write its data. Check the device's storage, then start the game again.";
    // The folder stays read-only for as long as this object lives, here to the end of the test, so
    // the later saves fail too.
    const rig::ReadOnlyFolder readOnly(data.path(""));
    engine::settings::setString("music", "off");
    engine::settings::flush();
    EXPECT_EQ(warning(), told);

    // Another text takes the warning's place. A second report, from the login save or from the
    // second flush, would overwrite it.
    TopMessage::getInstance()->setWarning("something else", 0xff0000, 2);
    account.setUserAccount("annette");
    account.saveToLocal(127);
    engine::settings::setString("music", "on");
    engine::settings::flush();
    EXPECT_EQ(warning(), "something else");
}

// As at a download: the player can make room.
TEST_F(SavedLoginTest, ASaveThatFindsNoRoomIsToldAsLackOfRoom) {
    // A login file has 492 bytes, so a limit of 8 stops the write partway. This failure has its
    // own text, unlike that of a read-only store.
    const rig::FileSizeLimit limit(8);
    account.setUserAccount("annette");
    account.saveToLocal(127);
    EXPECT_EQ(warning(), "There is not enough free space. The game needs 1 MB.");
}

TEST_F(SavedLoginTest, AFailedLoginSaveIsTold) {
    if (!rig::ReadOnlyFolder::isPossible()) {
        GTEST_SKIP() << "no mount of our own here";
    }
    // Here the login save is the first to fail, whereas in SavesThatFailAreToldOnce the settings
    // have already used up the one warning.
    const rig::ReadOnlyFolder readOnly(data.path(""));
    account.setUserAccount("annette");
    account.saveToLocal(127);
    EXPECT_THAT(warning(), HasSubstr("cannot write its data"));
}

TEST_F(SavedLoginTest, EverythingComesBackAndThePasswordIsNotInTheFile) {
    EXPECT_TRUE(loaded().getIsFirstLogin());
    account.setUserAccount("annette");
    account.setPassWord("thirteenchars");
    account.setAccountForValidate("ann@7");
    // Four different bytes make the byte order visible in the file.
    account.setRoleId(0x01020304);
    account.getCurrentLoginServerInfo()->copyFrom({.zoneId = 2, .serverId = 3, .logicServerId = 4, .name = "Ember"});
    engine::settings::setString("playid2", "9");
    account.saveToLocal(127);

    const std::string image = saved();
    ASSERT_EQ(image.size(), 492u);
    // Five 32-bit numbers, lowest byte first: zone 2 at 128, server 3 at 132, role id 0x01020304
    // at 136 as 4, 3, 2, 1, logic server 4 at 140, and account state 2 at 144. The explicit length
    // 20 keeps the string from ending at its first zero byte.
    EXPECT_EQ(image.substr(128, 20), std::string("\2\0\0\0\3\0\0\0\4\3\2\1\4\0\0\0\2\0\0\0", 20));
    EXPECT_THAT(image, Not(HasSubstr("thirteen")));
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Saving a new login resets the scripts' progress, here from "9" to "0".
    EXPECT_EQ(engine::settings::getString("playid2"), "0");

    account.setRoleId(5);
    // The mask 3 covers the credentials but not the role id, so the 5 set above stays out of the
    // file and 0x01020304 is loaded below. The state becomes 1, since name and password equal
    // those already saved.
    account.saveToLocal(3);
    EXPECT_EQ(saved()[144], 1) << "the credentials are those saved before";
    AccountData next = loaded();
    EXPECT_EQ(next.getPassWord(), "thirteenchars");
    EXPECT_EQ(next.getOldUserAccount(), "ann@7");
    EXPECT_EQ(next.getRoleId(), 0x01020304u);
    ASSERT_TRUE(next.isFastLoginValid());
    EXPECT_EQ(next.getCurrentLoginServerInfo()->getSvrName(), "Ember");

    // The password is sealed with this key. Without it the password loads as empty.
    fs::remove(data.path("install.key"));
    EXPECT_EQ(loaded().getPassWord(), "") << "the file is of no use on another device";
}

TEST_F(SavedLoginTest, AKillWhileSavingLeavesTheOldLoginOrTheNew) {
    // The first callback saves and the second reads back. A kill at whatever moment must leave one
    // of the two names; an empty one would mean that the file was lost or torn.
    rig::expectWholeAfterKills(
        [&](const std::string& name) {
            account.setUserAccount(name);
            account.saveToLocal(127);
        },
        [&] { return loaded().getUserAccount(); }, "old", "new");
}

// Whatever stands at the file's path gives way: the login is saved again, and nothing is left beside it.
TEST_F(SavedLoginTest, WhateverStandsAtTheFileGivesWayToTheLogin) {
    const rig::FifoWatch watch(file.parent_path());
    const rig::TempFolder outside;
    // Lies outside the login's folder as a target for the links. A save that wrote through a link
    // would change these bytes, which are compared after the loop.
    const std::string victim = outside.write("victim", "outside bytes");
    for (const rig::Obstacle obstacle : rig::kObstacles) {
        rig::putObstacle(obstacle, file, victim);
        // Nothing that is not a file of the user's alone is read as a login: a link, a hard one too, leads to words
        // that are not the player's, which the home page would show as the account. A FIFO keeps no reader waiting.
        EXPECT_TRUE(loaded().getIsFirstLogin());
        EXPECT_EQ(loaded().getUserAccount(), "");
        // The name differs for each obstacle, so a login left from an earlier round cannot pass
        // for this one.
        account.setUserAccount("annette" + std::to_string(static_cast<int>(obstacle)));
        account.saveToLocal(127);
        EXPECT_EQ(loaded().getUserAccount(), account.getUserAccount());
        EXPECT_FALSE(loaded().getIsFirstLogin());
        // symlink_status does not follow links, so a link still in place would show as a link and
        // not as the regular file behind it.
        EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
        EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        // The draft that a save writes beside the file must be gone. Looking without following
        // links would also find a dangling one.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file.string() + std::string(engine::files::kDraftSuffix))));
        // Clears the path for the next obstacle.
        fs::remove(file);
    }
    EXPECT_EQ(outside.read("victim"), "outside bytes");
    // One name is left: the hard link at the login's path was replaced, not written to.
    EXPECT_EQ(fs::hard_link_count(victim), 1u);
}

// A save that fails changes nothing: the account keeps the login that the file holds, and so the next save still sees
// the new password as one.
TEST_F(SavedLoginTest, ASaveThatFailsLeavesTheAccountAsTheFileHoldsIt) {
    account.setUserAccount("annette");
    account.setPassWord("secret1");
    account.saveToLocal(3);
    account.setUserAccount("bernard");
    account.setPassWord("secret2");
    // Set after the first save, since saving a new login resets the progress.
    engine::settings::setString("playid1", "7");
    {
        // The limit ends with this block, so the save further down can succeed.
        const rig::FileSizeLimit limit(8);
        account.saveToLocal(3);
    }
    EXPECT_EQ(engine::settings::getString("playid1"), "7") << "the scripts' progress goes with the saved login";
    EXPECT_EQ(account.getSavedUserAccount(), "annette");
    EXPECT_EQ(account.getSavedPassWord(), "secret1");
    EXPECT_EQ(loaded().getUserAccount(), "annette");

    // Nothing is set again before this retry. State 2 in the file means new credentials; had the
    // failed save already recorded "bernard" as saved, this one would find them unchanged and
    // write 1.
    account.saveToLocal(3);
    EXPECT_EQ(saved().substr(144, 4), std::string("\2\0\0\0", 4));
    EXPECT_EQ(loaded().getUserAccount(), "bernard");
    EXPECT_EQ(loaded().getPassWord(), "secret2");
}

TEST_F(SavedLoginTest, PlainAndUnterminatedBlocksLoadAndLongTextsAreCut) {
    // The 64 letters fill the name's block to the last byte with no terminator, and the unsealed
    // password starts right after it, at 64. The file is also far shorter than a saved one, and
    // still loads.
    std::ofstream(file) << std::string(64, 'a') << "plain";
    EXPECT_EQ(loaded().getUserAccount(), std::string(64, 'a'));
    EXPECT_EQ(loaded().getPassWord(), "plain");

    // 62 letters and two characters of three bytes make 68 bytes, more than the block of 64. The
    // cut falls before the first of these characters, not inside it, which leaves the 62 letters.
    account.setUserAccount(std::string(62, 'b') + "剑剑");
    // A password too long for its block comes back empty, not shortened: part of a password would
    // be a wrong one.
    account.setPassWord(std::string(200, 'c'));
    account.saveToLocal(3);
    EXPECT_EQ(loaded().getUserAccount(), std::string(62, 'b'));
    EXPECT_EQ(loaded().getPassWord(), "");
}

TEST_F(SavedLoginTest, AFileThatNoSaveWroteIsLeftAsIfThereWereNone) {
    account.setUserAccount("annette");
    account.setPassWord("secret1");
    account.getCurrentLoginServerInfo()->copyFrom({.zoneId = 2, .serverId = 3, .logicServerId = 4, .name = "Ember"});
    account.saveToLocal(127);
    const std::string good = saved();
    // Overwrites bytes in place and keeps the length, so each case breaks one rule in an otherwise
    // good file.
    const auto with = [&](size_t offset, std::string_view bytes) {
        return good.substr(0, offset) + std::string(bytes) + good.substr(offset + bytes.size());
    };
    std::string noise(492, '\0');
    // The fixed seed gives the same noise on each run, and the noise is used again at the end of
    // the test.
    std::mt19937 random(43);
    std::ranges::generate(noise, [&] { return static_cast<char>(random()); });

    // In the name at 152, C3 opens a two-byte character that "(" cannot complete. At 64, FF 3F
    // read with the low byte first is a length of 0x3FFF, or 16383, far beyond the block.
    const std::pair<std::string, std::string> cases[] = {
        {noise, "random bytes"},
        {with(152, "Em\xC3("), "a broken character in the server's name"},
        {with(216, std::string("ann\0x", 5)), "bytes after the end of a text"},
        {with(64, "\xFF\x3F"), "a sealed password longer than its block"},
        {with(144, "\x07"), "an account state that no save writes"},
        {with(480, "\x01"), "a reserved number that is not 0"},
    };
    for (const auto& [bytes, what] : cases) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before it is loaded.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        AccountData next = loaded();
        EXPECT_TRUE(next.getIsFirstLogin()) << what;
        EXPECT_EQ(next.getUserAccount(), "") << what;
        // One bad field rejects the whole file: the server's name is empty even where only the
        // password's block was damaged.
        EXPECT_EQ(next.getLastLoginServerInfo()->getSvrName(), "") << what;
        EXPECT_FALSE(next.isFastLoginValid()) << what;
    }

    // What a save may hold: the service's texts as they came, and a text cut inside its last character.
    const std::pair<std::string, std::string> readable[] = {
        {with(0, std::string("王者\0", 7)), "王者"},
        {with(0, std::string("ann\tnorth\0", 10)), "ann\tnorth"},
        {with(0, std::string("ann\xE7\x8E\0\0", 7)), "ann\xE7\x8E"},
    };
    // Non-ASCII text and a tab are accepted, and so is E7 8E, two bytes of a three-byte character,
    // because it stands at the end of the text. Inside the loop, account is the expected name and
    // hides the fixture's account.
    for (const auto& [bytes, account] : readable) {
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(loaded().getUserAccount(), account);
        EXPECT_EQ(loaded().getPassWord(), "secret1");
    }

    // The file holds nothing usable, and the save covers the credentials only. The server's name,
    // 64 bytes from 152, must then come from what the account still remembers of its earlier save.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << noise;
    account.loadFromLocal();
    account.saveToLocal(LastLoginSavedData::kCredentials);
    EXPECT_EQ(saved().substr(152, 64), good.substr(152, 64)) << "what was not saved again is the old login's";
}

// The fixture is itself the model's listener and counts the notices it gets.
class ServerListTest : public rig::AccountServiceTest, public ServerListUpdateListener {
public:
    ServerListTest() { model.setUpdateListener(this); }
    // The model outlives the test, and a listener that is not an engine object is taken to outlive the model.
    ~ServerListTest() override { model.setUpdateListener(nullptr); }
    void serverListUpdated() override { ++updates; }

    ServerDataWrap& model = *ServerDataWrap::instance();
    int updates = 0;
};

TEST_F(ServerListTest, RecordsAreGroupedByZoneAndShortOnesSkipped) {
    // The first record has 11 fields and is taken; the second has 10 and is skipped, so zone 1
    // never appears. The state "x" is not a number and becomes 255, and the blanks around the host
    // are trimmed. The third record joins zone 3, whose icon stays the 8 of its first record, not
    // 9.
    model.parseSvrList(
        "3,8,1,31,x,2, A,-, host ,80,-||1,0,1,11,1,0,B,-,h,81||3,9,2,32,0,0,C,-,h,82,-,5,6,7,8,0,Closed");
    ASSERT_EQ(model.getSvrZoneList().size(), 1u);
    EXPECT_EQ(model.getSvrZoneList()[0].getIcon(), 8);
    EXPECT_TRUE(model.getSvrData(3, 1)->equals(
        {.state = 255, .badge = 2, .zoneId = 3, .serverId = 1, .logicServerId = 31, .host = "host", .port = 80}));
    EXPECT_EQ(model.getSvrData(3, 2)->notice, "Closed");
    EXPECT_EQ(model.getSvrData(3, 2)->roleInfo.first, 8);
    EXPECT_EQ(model.getSvrData(1, 1), nullptr);
}

TEST_F(ServerListTest, TheListenerHearsOfRebuildsAndChangedStatesButNotOfARepeatedRecommendation) {
    // Parsing the same list twice gives two notices, one for each rebuild. The next list changes
    // the state from 1 to 2 and gives two more, one for the rebuild and one for the state.
    model.parseSvrList("1,0,1,1,1,0,A,-,h,80,-");
    model.parseSvrList("1,0,1,1,1,0,A,-,h,80,-");
    EXPECT_EQ(updates, 2);
    model.parseSvrList("1,0,1,1,2,0,A,-,h,80,-");
    EXPECT_EQ(updates, 4);
    for (int time = 0; time < 2; ++time) {
        // The first pass adds one notice, the repeat none. The second record's 11 fields would do
        // for the plain list but are too few here, so one recommendation remains.
        model.parseRecommendSvrList("1,0,1,1,2,0,A,-,h,80,-,0,0,0,0,1||1,0,2,2,2,0,Short,-,h,80,-");
    }
    EXPECT_EQ(updates, 5);
    EXPECT_EQ(model.getRecommendSvrList().size(), 1u);
}

TEST_F(ServerListTest, ARefreshMakesTheSavedServerCurrentUnlessThePlayerHasChosenAnother) {
    // Saved and current server start out the same, so the refresh carries the new host and port
    // over to both.
    account.getLastLoginServerInfo()->copyFrom({.zoneId = 1, .serverId = 1, .logicServerId = 1});
    account.getCurrentLoginServerInfo()->copyFrom(*account.getLastLoginServerInfo());
    model.parseSvrList("1,0,1,1,1,0,A,-,moved,81,-", ServerDataWrap::Source::Refresh);
    EXPECT_EQ(account.getCurrentLoginServerInfo()->getServerIP(), "moved");
    EXPECT_EQ(account.getCurrentLoginServerInfo()->getPort(), 81);

    // The current server now differs from the saved one, so the next refresh updates the saved
    // entry and leaves the player's choice alone.
    account.getCurrentLoginServerInfo()->setSvrID(2);
    model.parseSvrList("1,0,1,1,1,0,A,-,again,82,-", ServerDataWrap::Source::Refresh);
    EXPECT_EQ(account.getLastLoginServerInfo()->getServerIP(), "again");
    EXPECT_EQ(account.getCurrentLoginServerInfo()->getSvrID(), 2);

    model.parseSvrList("1,0,1,1,0,0,A,-,moved,81,-");
    EXPECT_EQ(account.getCurrentLoginServerInfo()->getPort(), 81);
    EXPECT_FALSE(account.getCurrentLoginServerInfo()->isValid()) << "it is stopped";
}

}  // namespace
}  // namespace velora
