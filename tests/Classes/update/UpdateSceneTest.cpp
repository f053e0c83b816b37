/*
 * Plays the update service, the game server and the player against the update scene, then against
 * the window for the sliced download. The scene asks its question, acts on the reply and then
 * requests a version list, whose folder depends on the reply. The window asks with 0x5331, fills
 * its cards from 0x5332 and claims with 0x5333. A request has to be taken before it is answered,
 * so each reply follows a call that waits for the request.
 */
#include "Classes/update/scenes/UpdateScene.h"

#include <jni.h>

#include <algorithm>
#include <set>

#include "Classes/app/config/PublicConst.h"
#include "Classes/login/sdk/ThirdSdkMgr.h"
#include "Classes/update/SlicedDownloadUI.h"
#include "Classes/update/cache/MyTexture2DManager.h"
#include "tests/Classes/update/UpdateTest.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/game/RowLists.h"
#include "velorasoft/text/AttributedString.h"
#include "velorasoft/uiedit/UEComponent.h"

extern "C" {
// Java finds this function by its exported name, so C linkage and the exact spelling are needed
// for the test to link to it.
JNIEXPORT jint JNICALL Java_com_tarvo2_tools_DownLoadResources_getDownLoadState(JNIEnv*, jclass);
}

namespace {

using namespace velora;
using rig::Wire;

class UpdateSceneTest : public rig::UpdateTest {
protected:
    // Takes the first request without looking at its contents. A test that has to act between
    // entering the state and the reply does these steps itself.
    void startWith(const std::string& reply) {
        enter(GAMESTATE_UPDATE);
        nextRequest();
        web.reply(reply);
    }

    static size_t installations() { return desktop::StandIns::instance().calls("updateApk").size(); }
};

TEST_F(UpdateSceneTest, ALaterStartFetchesOnlyTheListAndAppliesTheSwitches) {
    const Package base = makePackage("all", "base");
    // With the base package already stored, the scene can reach the video once it has the list,
    // and no package is served here.
    data.write(stored(base.path), base.pack);
    EXPECT_EQ(Java_com_tarvo2_tools_DownLoadResources_getDownLoadState(nullptr, nullptr), 1);
    // The value 7x is read up to its first character that is no digit, so getShowIad gives 7
    // below.
    startWith(
        "<status>1</status><restype>2</restype><ifhd>1</ifhd><if_cg>1</if_cg><if_lead>0</if_lead>"
        "<appadcheck>7x</appadcheck><update_version_url>http://127.0.0.1/lists/</update_version_url>");
    nextRequest();
    // A failed answer must not end the start: the scene has to ask again, and the next request
    // gets the list.
    web.reply("", 503);
    // The path joins the address from the reply, /lists/, with the folder that ifhd 1 selects.
    // Without such an address the request starts at the folder itself, as in the tests below.
    EXPECT_EQ(nextRequest().target, "/lists/updates_etc/update_version.txt");
    // The extra package is listed but not stored. The scene must go on without it, and 030 must
    // still count as not downloaded.
    web.reply(base.lines() + makePackage("030", "extra").lines());

    ASSERT_TRUE(passUntil([] { return gameState() == GAMESTATE_VIDEO; }));
    EXPECT_TRUE(vl::existData("all/base.txt"));
    EXPECT_FALSE(ResourceData::getInstnce()->isFinishDownLoad("030"));
    EXPECT_FALSE(VideoPlay::getInstance()->getPlaySkip());
    EXPECT_EQ(PublicConst::getInstance()->getDemoStoryState(), 3);
    EXPECT_EQ(PublicConst::getInstance()->getShowIad(), 7u);
    EXPECT_EQ(Java_com_tarvo2_tools_DownLoadResources_getDownLoadState(nullptr, nullptr), 1);
}

// The service's notice is its own markup: its letters are kept to a chat line's, its own smaller size kept.
TEST_F(UpdateSceneTest, TheNoticeOfTheServiceShowsNoLargerThanAChatLine) {
    const ServerStateInfo state = UpdateScene::parserServerState(
        R"(<state><status>1</status><content><f size="20">Hi:<f size="3000">ABCDEFGHIJKLMNOPQRSTUVWXYZ</f></f></content></state>)");
    EXPECT_EQ(state.status, 1);
    ASSERT_TRUE(state.content);
    // A set folds repeated sizes together, so exactly two may remain: 20 is kept as it is and 3000
    // is cut to 32.
    std::set<float> sizes;
    for (const vl::TextAttribute& style : state.content->getAttributes()) {
        sizes.insert(style.size);
    }
    EXPECT_EQ(sizes, (std::set<float>{20, 32}));
}

TEST_F(UpdateSceneTest, ARequiredClientKeepsItsBoxOpen) {
    const char* reply = "<status>1</status><isupdate>1</isupdate><updateurl>http://a/b.apk</updateurl>";
    startWith(reply);
    ASSERT_TRUE(shows("\"too old\""));
    saveScreenshot("update-required");
    answer("left");
    EXPECT_EQ(installations(), 1u);

    // The installer reports that it is done, and the question goes again.
    nextRequest();
    web.reply(reply);
    ASSERT_TRUE(passUntil([] { return !TopMessage::getInstance()->hasWaits(); }));
    // Exactly one after two equal replies: the box neither goes away with the installation nor
    // appears twice.
    EXPECT_EQ(count("neikuang"), 1u);
}

TEST_F(UpdateSceneTest, AnOfferedClientCanBeDeclinedAndWithoutHighDefinitionTheListIsTheReducedOne) {
    // An isupdate of 2 offers the client where 1 demands it, so declining leads on to the list.
    // With ifhd 0 that list comes from the reduced folder.
    startWith("<status>1</status><isupdate>2</isupdate><ifhd>0</ifhd>");
    ASSERT_TRUE(shows("\"new version\""));
    answer("right");
    EXPECT_EQ(nextRequest().target, "/updates_etc_tiny/update_version.txt");
    EXPECT_EQ(installations(), 0u);
}

TEST_F(UpdateSceneTest, ARefusalIsShownInTheServicesWords) {
    startWith("<status>0</status><message>Closed for the night</message>");
    EXPECT_TRUE(shows("\"Closed for the night\""));
}

TEST_F(UpdateSceneTest, ThirtySecondsOfSilenceEndInABox) {
    enter(GAMESTATE_UPDATE);
    // The two steps bracket the limit: nothing may show at 29 seconds, and the box must be there
    // at 31.
    pass(29);
    EXPECT_FALSE(sees("msgbox_centerbtn"));
    pass(2);
    EXPECT_TRUE(sees("msgbox_centerbtn"));
}

TEST_F(UpdateSceneTest, AListThatCannotBeHadEndsItsWaitInTheTimeOutAndIsAskedForStill) {
    startWith("<status>1</status><ifhd>1</ifhd>");
    int asked = 0;
    // Each request is refused with 404 as it comes, in steps of half a second. The bound of 65
    // seconds ends the loop even if the wait never does, and the check after it then fails.
    for (float waited = 0; waited < 65 && TopMessage::getInstance()->hasWaits(); waited += 0.5f) {
        if (web.hasCaller()) {
            web.expect();
            web.reply("", 404);
            ++asked;
        }
        pass(0.5f);
    }
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());
    EXPECT_NE(TopMessage::getInstance()->getWarning(), "");
    EXPECT_GT(asked, 1);
    // The wait has ended on screen, but the scene must still be asking in the background.
    EXPECT_EQ(nextRequest().target, "/updates_etc/update_version.txt");
}

TEST_F(UpdateSceneTest, TheQuestionCanGoOverTheGameProtocol) {
    PublicConst& client = *PublicConst::getInstance();
    // Login type 1 sends the question to the game server instead of the web service.
    client.setLoginType(1);
    client.setUpdateVer(7);
    client.setPlatform(2);
    client.setChannelId(9);
    server.setDeliver([this] { pass(0.2f); });
    enter(GAMESTATE_UPDATE);
    // The order and widths are part of the protocol: version and platform take 32 bits each, the
    // channel 16.
    EXPECT_EQ(server.expectAmongOthers(0x1041).body, Wire().u32(7).u32(2).u16(9));
    // The 2 after the address marks an offer, like isupdate 2 on the web. The box therefore closes
    // after the answer, where a required client's box stays.
    server.reply(0x1042, Wire().str("http://a/b.apk").u8(2));
    answer("left");
    EXPECT_EQ(installations(), 1u);
    pass(1);
    EXPECT_FALSE(sees("neikuang"));
}

TEST_F(UpdateSceneTest, AChannelThatUpdatesItselfHoldsTheSceneUntilItReports) {
    enter(GAMESTATE_UPDATE);
    // The channel has to be set before the reply arrives, which is why startWith is not used here.
    ThirdSdkMgr::instance()->initSdk(1, 499);  // a channel with an update step of its own
    nextRequest();
    web.reply("<status>1</status><isupdate>1</isupdate><ifhd>1</ifhd>");
    // The answer comes through the service's own thread, on a busy machine later than two frames' time.
    ASSERT_TRUE(passUntil([] { return !TopMessage::getInstance()->hasWaits(); }));
    // Two more seconds give the scene time to go wrong: it must neither request the list, nor open
    // its own box, nor wait.
    pass(2);
    EXPECT_FALSE(web.hasCaller());
    EXPECT_FALSE(sees("\"too old\""));
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());

    ThirdSdkMgr::instance()->onReqUpdateFromSdk();
    EXPECT_EQ(nextRequest().target, "/updates_etc/update_version.txt");
}

using SlicedDownloadUITest = rig::GameTest;

// Builds a reply body: a 16-bit count, then one entry per flag. The entry with number 4 carries
// the id 74, the label 40 and 4,000 diamonds, so a test can tell from any of these which entry it
// sees.
Wire rewards(std::initializer_list<bool> claimable) {
    Wire body = Wire().u16(claimable.size());
    for (uint32_t number = 1; const bool can : claimable) {
        body.u8(can).u32(70 + number).u32(0).u32(10 * number).u32(0).u32(1000 * number);
        ++number;
    }
    return body;
}

TEST_F(SlicedDownloadUITest, TheClaimableRewardIsClaimedAndAShorterReplyForgetsItsText) {
    SlicedDownloadUI* window = open(SlicedDownloadUI::create());
    server.expect(0x5331);
    server.reply(0x5332, rewards({false, false, false, true}));
    saveScreenshot("update-rewards");
    EXPECT_THAT(texts("tx1"), testing::UnorderedElementsAre("10", "20", "30", "40"));
    // Three of the four entries cannot be claimed. The text below counts only the fourth, which
    // can.
    EXPECT_EQ(count("lq"), 3u);
    EXPECT_EQ(text("ljzx"), "4,000 diamonds are waiting for you.");
    EXPECT_THAT(texts("tx2"), testing::Contains("1,000 diamonds"));
    tap("getbt1");
    // The claim carries the id of the entry, 70 + 4, and not its place in the list.
    server.expect(0x5333, Wire().u32(74));
    server.reply(0x5334);

    window->requestUI();
    server.expect(0x5331);
    server.reply(0x5332, rewards({false}));
    // Nothing is claimable in the second reply, so the text and the button of the first must not
    // linger.
    EXPECT_EQ(window->getText("ljzx"), "");
    EXPECT_FALSE(sees("getbt1"));
}

TEST_F(SlicedDownloadUITest, UpToFiveCardsAreCentredAndMoreRunRightFromTheCentre) {
    SlicedDownloadUI* window = open(SlicedDownloadUI::create());
    server.expect(0x5331);
    server.reply(0x5332, rewards({false, false, false, false, false, false}));
    const float step = window->getUENode("1")->getContentSize().width + 5;
    const float centre = window->getUENode("waink")->getContentSize().width / 2;
    const auto lefts = [window](int count) {
        std::vector<float> xs;
        for (const engine::Point position : window->getItemPositon(count)) {
            xs.push_back(position.x);
        }
        return xs;
    };
    using testing::ElementsAre;
    using testing::FloatEq;
    // Up to five cards share the centre evenly: two lie half a step to each side, and five begin
    // two steps to the left. From six on, the first card lies on the centre itself.
    EXPECT_THAT(lefts(1), ElementsAre(FloatEq(centre)));
    EXPECT_THAT(lefts(2), ElementsAre(FloatEq(centre - step / 2), FloatEq(centre + step / 2)));
    EXPECT_THAT(lefts(3), ElementsAre(FloatEq(centre - step), FloatEq(centre), FloatEq(centre + step)));
    EXPECT_FLOAT_EQ(lefts(5).front(), centre - 2 * step);
    EXPECT_THAT(lefts(6),
                ElementsAre(FloatEq(centre), FloatEq(centre + step), FloatEq(centre + 2 * step),
                            FloatEq(centre + 3 * step), FloatEq(centre + 4 * step), FloatEq(centre + 5 * step)));
    // The fifth and the sixth start past the screen's right edge.
    EXPECT_EQ(count("tx1"), 4u);

    EXPECT_EQ(window->getTag(), 2300);
    // Lua scripts know the window by this constant, so it has to stay equal to the tag set in C++.
    EXPECT_EQ(rig::runLua("return kGameUISlicedDownloadMain"), "2300");
}

// Nothing scrolls the cards, which run right from the centre past six: a full reply lays out only those that the
// screen reaches, and an entry far past them is still the one claimed.
TEST_F(SlicedDownloadUITest, AFullReplyLaysOutOnlyTheCardsThatTheScreenReaches) {
    const auto entry = [](int index) {
        return Wire().u8(index == 2500).u32(9000 + index).u32(0).u32(index + 1).u32(0).u32(5);
    };
    const rig::FullFrame frame = rig::fullFrame(2, entry);
    // The claimable entry has index 2500, so the frame must hold more entries than that for the
    // test to mean anything.
    ASSERT_GT(frame.count, 3000);
    SlicedDownloadUI* window = open(SlicedDownloadUI::create());
    server.expect(0x5331);
    server.reply(0x5332, Wire().u16(frame.count).add(frame.entries));
    const std::vector<engine::Point> places = window->getItemPositon(frame.count);
    const float screen = engine::Director::instance().getScreenRect().size.width;
    // Cards run from left to right, so the ones counted here are the first in the list.
    const auto reached = std::ranges::count_if(places, [screen](engine::Point place) { return place.x < screen; });
    ASSERT_GT(reached, 1);
    EXPECT_EQ(count("tx1"), static_cast<size_t>(reached));
    EXPECT_THAT(texts("tx1"), testing::Contains("1"));
    // The claimable card is not laid out, so the button has to follow from the reply's data and
    // not from the cards on screen. Its id is 9000 + 2500.
    EXPECT_TRUE(sees("getbt1"));
    tap("getbt1");
    server.expect(0x5333, Wire().u32(11500));

    // A shorter reply takes away the cards that it has no entry for.
    window->requestUI();
    server.expect(0x5331);
    server.reply(0x5332, rewards({false}));
    EXPECT_EQ(count("tx1"), 1u);
}

// On a phone wider than the design the screen reaches cards farther right, and they are laid out.
TEST_F(SlicedDownloadUITest, OnAScreenWiderThanTheDesignTheCardsItReachesAreLaidOut) {
    engine::Director& director = engine::Director::instance();
    // Only the width grows, and it is set before the window opens, so the layout already sees the
    // wider screen.
    director.setFrameSize({director.getUISize().width * 1.5f, director.getUISize().height});
    SlicedDownloadUI* window = open(SlicedDownloadUI::create());
    server.expect(0x5331);
    server.reply(0x5332, rewards({false, false, false, false, false, false}));
    settle();
    const engine::Node* fifth = window->getUENode("waink")->getChildByTag(14);
    ASSERT_NE(fifth, nullptr);
    // A card's own position is relative to its parent, so it is converted to world coordinates
    // before it is compared with the screen's edge.
    EXPECT_LT(fifth->convertToWorldSpace({0, 0}).x, director.getScreenRect().getMaxX());
    EXPECT_EQ(count("tx1"), 6u);
}

TEST_F(SlicedDownloadUITest, ConfirmingTheDownloadLeavesTheGame) {
    open(SlicedDownloadUI::create());
    server.expect(0x5331);
    server.reply(0x5332, rewards({false}));
    tap("getbt2");
    // The confirmation has to be in place before its button can be tapped.
    settle();
    tap("PopUpUI/but1");
    server.expect(0x200A);
    EXPECT_EQ(MainController::getInstance()->getGameSceneIndex(), GAMESTATE_SLICED_DOWNLOAD);
}

}  // namespace
