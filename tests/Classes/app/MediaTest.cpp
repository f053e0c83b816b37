/*
 * Checks what reaches the Java side when the game plays sounds, music and the opening movie, or
 * goes into the background with reminders waiting. StandIns records the calls by method name and
 * can be given another answer for one of them, and asked() picks one text out of each call for
 * comparison. The movie tests also run frames and check that the game arrives at the login scene.
 */
#include "Classes/app/MainController.h"
#include "Classes/app/NotificationManager.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/app/media/VideoPlay.h"
#include "desktop/host/StandIns.h"
#include "platform/engine/services/Device.h"
#include "tests/support/game/GameTest.h"

namespace velora {
namespace {

using desktop::StandIns;
using testing::ElementsAre;
using testing::EndsWith;
using testing::IsEmpty;

class MediaTest : public rig::GameTest {
protected:
    /// One text argument of each call of a Java method.
    static std::vector<std::string> asked(const char* method, size_t argument = 0) {
        std::vector<std::string> texts;
        // A call with too few arguments, or with something other than text at this place, throws
        // here, so a changed signature fails the test instead of passing unseen.
        for (const StandIns::Call& call : StandIns::instance().calls(method)) {
            texts.push_back(std::get<std::string>(call.arguments.at(argument)));
        }
        return texts;
    }

    static NotificationData reminder(uint8_t type, uint32_t id, const char* text) {
        NotificationData result;
        result.setType(type);
        result.setId(id);
        result.setTime(60);
        result.setDesc(text);
        return result;
    }

    SoundController& sound = *SoundController::getInstance();
};

TEST_F(MediaTest, NumbersAndNamesBecomeFilesAndADownloadedOneWins) {
    data.write("tarvo3/sound/tone/7.mp3", "sound");

    for (const uint8_t index : {13, 35, 86, 87}) {
        sound.playOggEffectEffectByIndex(index);
    }
    sound.playEffect(0);
    sound.playEffect(7);
    sound.playNpcSoundEffect("");
    sound.playNpcSoundEffect("12");

    // The matcher fixes number and order: of the eight calls above, four reach the host. Effect 0
    // and the empty name play nothing, and "12" becomes npc12.mp3.
    EXPECT_THAT(asked("playEffect"),
                ElementsAre(EndsWith("sound/ogg/ok.mp3"), EndsWith("ogg/zuoqijinhua.mp3"),
                            EndsWith("tarvo3/sound/tone/7.mp3"), package.path("sound/npc/npc12.mp3")));
}

TEST_F(MediaTest, ATemporaryStopLeavesTheMusicSwitchOn) {
    sound.loadBGMusic(3);
    sound.setIsBGMusic(true, false);
    EXPECT_THAT(asked("playMusic"), IsEmpty());

    // With true as its second argument the stop is temporary, so the next playBGMusic() still
    // plays. The stop with false lasts, and the play after it adds no call.
    sound.setIsBGMusic(false, true);
    sound.playBGMusic();
    sound.setIsBGMusic(false, false);
    sound.playBGMusic();
    EXPECT_THAT(asked("playMusic"), ElementsAre(EndsWith("sound/bg/3.mp3")));
}

TEST_F(MediaTest, AVolumeReadsBackAsItWasSet) {
    // A percentage kept as a fraction can come back one short: in double arithmetic 0.29 * 100
    // falls just under 29 and truncates to 28.
    for (const int16_t percent : {0, 29, 50, 53, 59, 100}) {
        sound.setBGVolume(percent);
        sound.setEffectVolume(percent);
        EXPECT_EQ(sound.getBGVolume(), percent);
        EXPECT_EQ(sound.getEffectVolume(), percent);
    }
}

TEST_F(MediaTest, OneDeviceModelPlaysOnlyMusic) {
    // The fixture has fetched the controller before this answer is set, so the model must be asked
    // for later than that.
    StandIns::instance().set(engine::kDeviceClass, "getDeviceModel", [] { return std::string("GT-I9100"); });
    playSound(Sound::Button);
    sound.loadBGMusic(1);
    sound.playBGMusic();

    EXPECT_THAT(asked("playEffect"), IsEmpty());
    EXPECT_EQ(asked("playMusic").size(), 1u);
}

TEST_F(MediaTest, TheOpeningMovieEndsOnTheLoginScene) {
    MainController::getInstance()->changeScene(GAMESTATE_VIDEO);
    frames(5);

    EXPECT_THAT(asked("videoPlayStart"), ElementsAre("movie/op.mp4"));
    EXPECT_EQ(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_LOGIN);

    VideoPlay::getInstance()->onCompletionCallBack("movie/op.mp4");
    EXPECT_EQ(StandIns::instance().calls("videoPlayClose").size(), 1u);
}

TEST_F(MediaTest, ANewPlayerIsAskedBeforeATouchSkipsTheOpeningMovie) {
    // This host plays until it is told to close.
    StandIns::instance().set(VideoPlayAndroid::kActivityClass, "videoPlayStart", [](const std::string&) {});
    MainController::getInstance()->changeScene(GAMESTATE_VIDEO);
    frames(3);
    // The scene has started op.mp4 already. These two callbacks name another movie: together they
    // start op.mp4 once more and close nothing.
    VideoPlay::getInstance()->onCompletionCallBack("movie/logo.mp4");
    VideoPlay::getInstance()->onTouchCallBack("movie/logo.mp4");
    EXPECT_THAT(asked("videoPlayStart"), ElementsAre("movie/op.mp4", "movie/op.mp4"));

    // The touch brings up the question only; the close comes during the frames that follow.
    VideoPlay::getInstance()->onTouchCallBack("movie/op.mp4");
    EXPECT_THAT(asked("showMessage", 1), ElementsAre("Skip the opening film?"));
    EXPECT_THAT(StandIns::instance().calls("videoPlayClose"), IsEmpty());
    frames(5);
    EXPECT_EQ(StandIns::instance().calls("videoPlayClose").size(), 1u);
    EXPECT_EQ(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_LOGIN);
}

TEST_F(MediaTest, ASkippedMovieNeverReachesTheHost) {
    // Has to be set before the scene changes, as the scene starts its movie within the next
    // frames.
    VideoPlay::getInstance()->setPlaySkip(true);
    MainController::getInstance()->changeScene(GAMESTATE_VIDEO);
    frames(3);

    EXPECT_THAT(asked("videoPlayStart"), IsEmpty());
    EXPECT_EQ(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_LOGIN);
}

TEST_F(MediaTest, TheLastBackgroundReminderIsHandedOverOnce) {
    NotificationManager& reminders = *NotificationManager::getInstance();
    // The second update names key 1 alone, and the reminder under key 2 still goes out: an update
    // leaves the keys that it does not name. "Harvest", of type 3, is not pushed, and entering the
    // background again adds no call.
    reminders.updatePushData({{1, {{9, reminder(100, 9, "Early")}}}, {2, {{4, reminder(100, 4, "Come back")}}}});
    reminders.updatePushData({{1, {{5, reminder(3, 5, "Harvest")}}}});
    reminders.onEnterBackground();
    reminders.onEnterBackground();

    EXPECT_THAT(asked("pushNotification", 4), ElementsAre("Come back"));
}

}  // namespace
}  // namespace velora
