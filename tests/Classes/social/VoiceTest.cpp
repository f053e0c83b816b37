#include <map>
#include <string>

#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/config/GlobalConfig.h"
#include "Classes/social/voice/ChatRecordingUI.h"
#include "Classes/social/voice/VoiceRequest.h"
#include "Classes/social/voice/VoiceResManager.h"
#include "Classes/social/voice/VoiceRoomShow.h"
#include "desktop/host/StandIns.h"
#include "tests/Classes/social/SocialTest.h"
#include "tests/support/engine/Disk.h"
#include "tests/support/framework/HttpPeer.h"
#include "tests/support/game/GameTest.h"
#include "velorasoft/core/files/FileControl.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace velora {
namespace {

using engine::Point;

class VoiceTest : public SocialTest {
public:
    // The service member is already constructed when this body runs, although it is declared last,
    // so its port can go into the settings. They replace system.ini before the chat is opened.
    VoiceTest() {
        const std::string settings = "[Voice]\naddress=127.0.0.1\nport=" + std::to_string(service.port());
        GlobalConfig::removeConfig("res://system.ini");
        GlobalConfig::addConfig("res://system.ini", settings.data(), settings.size());
        openChat();
    }

    // The counts add up over a test, so an expected number includes the calls of its earlier
    // steps.
    static size_t calls(std::string_view name) { return desktop::StandIns::instance().calls(name).size(); }

    // Both values travel behind a marker, `_v` for the file and `_1` for the seconds: a clip of
    // "2" seconds is written `_12`.
    void hearVoice(const std::string& file, const std::string& seconds) {
        hear(1, "<voice FileName=*_v" + file + "* TimeSeconds=*_1" + seconds + "*/>");
    }

    /// Lets the game run until the service is called.
    rig::HttpRequest awaitRequest() {
        EXPECT_TRUE(passUntil([] { return vl::NHttpClient::isBusy(); }));
        return service.expect();
    }

    // Once the client is idle, another half second lets the game act on the reply before the test
    // looks at the result.
    void answer(std::string_view body, int status = 200) {
        service.reply(body, status);
        EXPECT_TRUE(waitFor([] { return !vl::NHttpClient::isBusy(); }));
        pass(0.5f);
    }

    static bool isCached(const std::string& name) {
        return vl::FileControl::isFileOrDirExist("res/cache/v/" + name, vl::FileControl::kWritable);
    }

    rig::HttpPeer service;
};

TEST_F(VoiceTest, AClipIsUploadedAndSaidEvenAfterTheWindowHasClosed) {
    press(centre("yy"));
    pass(3);
    saveScreenshot("chat-recording");
    lift(centre("yy"));
    const rig::HttpRequest upload = awaitRequest();
    EXPECT_EQ(upload.method + upload.target, "POST/upload");
    EXPECT_NE(upload.body.find("name=\"userfile\"; filename=\"1.spx\""), std::string::npos);
    // The window is closed between the upload and its reply, so sending the line and caching the
    // clip cannot depend on the window.
    node<MenuController>("ChildMenuUI")->setClosed();
    settle();
    // The reply names a path, but the cache uses its last part: "/d/a.spx" is stored as "a.spx".
    answer(R"({"status":"1","message":"","filename":"/d/a.spx"})");
    server.expectAmongOthers(0x8002);
    EXPECT_TRUE(isCached("a.spx"));
}

TEST_F(VoiceTest, AFailedUploadIsExplainedAndSaysNothing) {
    // Three ways to fail: the service refuses and its own message is shown, it accepts but names a
    // file outside its folder, or HTTP itself fails and the status code is shown.
    const std::tuple<std::string, int, std::string> cases[] = {
        {R"({"status":"0","message":"Too loud"})", 200, "Too loud"},
        {R"({"status":"1","filename":"../a"})", 200, "data error!"},
        {"", 500, "error:500"},
    };
    for (const auto& [reply, status, shown] : cases) {
        hold("yy", 3);
        awaitRequest();
        answer(reply, status);
        EXPECT_EQ(warning(), shown);
    }
    // Goes through everything the client sent during the three failures, so a line said after any
    // one of them is found.
    for (const rig::ClientFrame& request : server.takeRequests()) {
        EXPECT_NE(request.type, 0x8002);
    }
}

TEST_F(VoiceTest, ShortCancelledAndAbandonedRecordingsAreDropped) {
    const Point button = centre("yy");
    press(button);
    moveTo(button + Point(30, 0));  // onto the rim, twice
    moveTo(button + Point(31, 0));
    EXPECT_TRUE(sees("k3"));
    lift(button);
    // The notice for a recording that was too short goes away by itself within this time.
    pass(1.5f);
    EXPECT_FALSE(sees("ChatRecordingUI"));

    press(button);
    pass(3);
    moveTo(button + Point(0, 1));
    moveTo(button + Point(0, 61));
    EXPECT_TRUE(sees("k2"));
    lift(button + Point(0, 61));
    pass(1);

    press(button);
    pass(3);
    // The finger is still down here, so closing the window has to end the recording without a
    // lift.
    node<MenuController>("ChildMenuUI")->setClosed();
    settle();
    pass(1);
    // One stop for each recording: the short one, the cancelled one and the abandoned one. None of
    // them leads to an upload.
    EXPECT_EQ(calls("stopRecording"), 3u);
    EXPECT_FALSE(vl::NHttpClient::isBusy());
}

TEST_F(VoiceTest, AFingerThatSlidesBackBelowTheCancelLineSendsAfterAll) {
    const Point button = centre("yy");
    press(button);
    pass(3);
    moveTo(button + Point(0, 1));  // up the screen
    moveTo(button + Point(0, 61));
    EXPECT_TRUE(sees("k2"));
    // The cancel line lies between 41 and 61 above the button: at 61 the cancel sign k2 shows, at
    // 41 it is gone and lifting sends the clip.
    moveTo(button + Point(0, 41));
    EXPECT_FALSE(sees("k2"));
    lift(button + Point(0, 41));
    EXPECT_EQ(awaitRequest().target, "/upload");
}

TEST_F(VoiceTest, OnlyAChannelThatCanCarryItRecordsAndForTwentySecondsAtMost) {
    for (const auto& [tab, refusal] : {std::pair{"t2", "The world channel carries no voice."},
                                       {"t3", "Name the player to whisper to."},
                                       {"t4", "You are in no guild."}}) {
        tap(tab);
        tap("yy");
        EXPECT_EQ(warning(), refusal);
    }
    // The refusal comes before the recorder is touched, not after a recording that would have to
    // be thrown away.
    EXPECT_EQ(calls("startRecording"), 0u);
    tap("ChatRoom/t1");
    press(centre("yy"));
    // The finger is not lifted; the upload that follows is started by the time limit alone.
    pass(22);
    awaitRequest();
    answer(R"({"status":"1","filename":"a.spx"})");
    EXPECT_EQ(server.expectAmongOthers(0x8002).body,
              Wire().u32(1).str("<voice FileName=*_va.spx* TimeSeconds=*_121*/>").u8(0).u8(0).u8(1));
}

TEST_F(VoiceTest, ABubbleFetchesItsClipOnceAndMayGoWhileItPlays) {
    hearVoice("b.spx", "2");
    tap("VoiceRoomShow");
    awaitRequest();
    // An empty body is not a clip even with status 200. Nothing is cached, so the next tap has to
    // ask the service again.
    answer("");
    EXPECT_FALSE(isCached("b.spx"));

    tap("VoiceRoomShow");
    EXPECT_EQ(awaitRequest().target, "/upload/b.spx");
    answer(std::string(2000, '~'));
    EXPECT_TRUE(node<VoiceRoomShow>("VoiceRoomShow")->isAnimating());
    pass(2);
    EXPECT_FALSE(node<VoiceRoomShow>("VoiceRoomShow")->isAnimating());

    // This tap plays from the cache without a request. It is the second playback, since the empty
    // reply played nothing.
    tap("VoiceRoomShow");
    EXPECT_EQ(calls("startPlayVoice"), 2u);
    // Changing the tab takes the bubble away during playback; the three seconds let the clip run
    // out without it.
    tap("t4");
    pass(3);
}

// The chat's window goes with the game's scene when the player leaves the game from it while a clip plays and he
// records another: it stops both, and asks nothing of the clips that its login kept in memory, which it never held.
TEST_F(VoiceTest, TheChatLeftWithTheGameStopsItsClipsAndAsksNothingOfItsEndedLogin) {
    using Clips = std::map<std::string, VoiceResManager::Clip>;
    hearVoice("b.spx", "2");
    tap("VoiceRoomShow");
    awaitRequest();
    answer(std::string(2000, '~'));
    ASSERT_TRUE(node<VoiceRoomShow>("VoiceRoomShow")->isAnimating());
    press(centre("yy"));
    pass(1);
    // Playing through the bubble put no clips into the login's memory. The last check needs this
    // start, as it shows that leaving did not create the store either.
    ASSERT_EQ(LoginSession::existing<Clips>(LoginStore::voiceClips), nullptr);
    // A weak reference shows whether the window was destroyed without keeping it alive.
    const engine::Weak<ChatRoom> window = &room();
    MainController::getInstance()->backToLoginScene(MainController::kRolePage);
    ASSERT_TRUE(passUntil([] { return LoginSession::isOpen() && !GameScene::getInstance(); }));
    EXPECT_FALSE(window);
    EXPECT_EQ(calls("stopRecording"), 1u);
    EXPECT_EQ(calls("stopPlayVoice"), 1u);
    EXPECT_EQ(LoginSession::existing<Clips>(LoginStore::voiceClips), nullptr);
}

TEST_F(VoiceTest, AClipsBytesAreReadOnceFromTheCacheOrFetched) {
    // The first call returns null and starts the fetch; the bytes are there for a later call. The
    // service is asked for the full "d/c.spx", while the clip is afterwards found as "c.spx".
    EXPECT_EQ(VoiceResManager::getVoiceDataWithName("d/c.spx"), nullptr);
    EXPECT_EQ(awaitRequest().target, "/upload/d/c.spx");
    answer("clip");
    const VoiceResManager::Clip* clip = VoiceResManager::getVoiceDataWithName("c.spx");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::string(clip->begin(), clip->end()), "clip");
    // With the file gone, the same pointer can come only from memory.
    vl::FileControl::removeFile("res/cache/v/c.spx");
    ASSERT_FALSE(isCached("c.spx"));
    EXPECT_EQ(VoiceResManager::getVoiceDataWithName("c.spx"), clip);
    VoiceResManager::releaseAllVoiceData();
}

// A clip that is there but cannot be read is neither fetched over nor kept in memory as what little was read: the
// player hears that the storage fails, and the clip is read again once it can be.
TEST_F(VoiceTest, AClipThatCannotBeReadIsNotFetchedOverAndTellsTheStorageFails) {
    // The file is written whole first, so what fails below is the reading and not the search for
    // it.
    ASSERT_TRUE(vl::FileControl::writeFile("res/cache/v/c.spx", "clip"));
    {
        const rig::FailingFile failing(vl::FileControl::fullWritePathFromRelative("res/cache/v/c.spx"));
        if (!failing.isMounted()) {
            GTEST_SKIP() << "no right to mount a failing file here";
        }
        EXPECT_EQ(VoiceResManager::getVoiceDataWithName("c.spx"), nullptr);
        // Leaves time for a fetch to begin, so that an idle client means none was started.
        pass(1);
        EXPECT_FALSE(vl::NHttpClient::isBusy());
        EXPECT_THAT(warning(), testing::HasSubstr("cannot write its data"));
    }
    // The failing file is gone with its block, and the same name now gives the whole clip: the
    // failed read left nothing behind in memory.
    const VoiceResManager::Clip* clip = VoiceResManager::getVoiceDataWithName("c.spx");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(std::string(clip->begin(), clip->end()), "clip");
    VoiceResManager::releaseAllVoiceData();
}

TEST_F(VoiceTest, AnotherPlayersNameAndSecondsAreChecked) {
    // The width follows the seconds within limits: 5 gives 135, 40 gives 360, and -900 still gives
    // 45 instead of a negative width. Each file name is refused without a request.
    for (const auto& [file, seconds, width] : {std::tuple{"../a", "5", 135}, {"a?b", "40", 360}, {"a/", "-900", 45}}) {
        // Clears the line of the case before, so that the name "VoiceRoomShow" finds the new
        // bubble.
        ChatManager::getInstance()->setMessage({});
        tap("ChatRoom/t1");
        hearVoice(file, seconds);
        // All cases expect the same words, so the old warning has to go first or it would pass for
        // the new one.
        warn("");
        tap("VoiceRoomShow");
        EXPECT_EQ(warning(), "data error!");
        EXPECT_EQ(node("VoiceRoomShow")->getParent()->getContentSize().width, width);
    }
    EXPECT_FALSE(vl::NHttpClient::isBusy());
}

using RecordingOverlayTest = rig::GameTest;

TEST_F(RecordingOverlayTest, LoudnessCoversTheMeterFromTheTopOnlyWhileRecording) {
    ChatRecordingUI* overlay = open(ChatRecordingUI::node());
    // The bars from the top (zd6) down: which of them are still seen.
    const auto seen = [overlay] {
        std::string bars;
        for (int number = 6; number > 0; --number) {
            bars += overlay->getUENode("zd" + std::to_string(number))->isVisible() ? '|' : '.';
        }
        return bars;
    };
    // The order matters. 101 comes after 0 and -1 after 100, which shows that a value out of range
    // leaves the bars as they were. The others cover six bars in proportion, rounded up: 7 percent
    // is 0.42 of a bar and hides one, 30 is 1.8 and hides two, 50 hides three.
    for (const auto& [percent, bars] : {std::pair{0, "||||||"},
                                        {101, "||||||"},
                                        {7, ".|||||"},
                                        {50, "...|||"},
                                        {100, "......"},
                                        {-1, "......"},
                                        {30, "..||||"}}) {
        overlay->showVolume(percent);
        EXPECT_EQ(seen(), bars) << percent << "%";
    }
    // The bars keep the pattern of the last case, 30 percent, because a loudness of 100 is ignored
    // in these states.
    for (const int state : {ChatRecordingUI::kCancel, ChatRecordingUI::kTooShort}) {
        overlay->showUiByState(state);
        overlay->showVolume(100);
        EXPECT_EQ(seen(), "..||||");
        EXPECT_EQ(overlay->isCancelState(), state == ChatRecordingUI::kCancel);
    }
}

}  // namespace
}  // namespace velora
