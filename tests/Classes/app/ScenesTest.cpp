#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "Classes/app/LoadingScene.h"
#include "Classes/app/LogoScene.h"
#include "Classes/app/MainController.h"
#include "Classes/app/Session.h"
#include "Classes/app/ShellNotifications.h"
#include "Classes/arena/ArenaFinals.h"
#include "Classes/arena/ArenaRematchUI.h"
#include "Classes/arena/ArenaUI.h"
#include "Classes/battle/controls/OkButton.h"
#include "Classes/dungeons/UnderCityAddFriend.h"
#include "Classes/gameui/dialogs/PopUpNodeWithLink.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/menus/NpcMenu.h"
#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/PlaceClear.h"
#include "Classes/gameui/windows/ScreenBox.h"
#include "Classes/items/records/Pack.h"
#include "Classes/items/records/PropItemDetailCommonData.h"
#include "Classes/login/LoginScene.h"
#include "Classes/login/account/AccountData.h"
#include "Classes/login/flow/LoginMessages.h"
#include "Classes/login/pages/UI_Queue.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/SocketController.h"
#include "Classes/net/notices/SettingsMessages.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/player/records/UserData.h"
#include "Classes/quests/records/AwardMessages.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/quests/tasks/TaskPopMenuManager.h"
#include "Classes/shop/records/MallMessages.h"
#include "Classes/social/records/ChatManager.h"
#include "Classes/social/voice/VoiceCallBackManager.h"
#include "Classes/social/voice/VoiceResManager.h"
#include "Classes/story/SNStoryManager.h"
#include "Classes/strengthen/StrengthenCommon.h"
#include "Classes/units/MapTouchUnit.h"
#include "Classes/update/download/DownLoadResources.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/HostEntry.h"
#include "tests/support/engine/Logged.h"
#include "tests/support/engine/LuaScript.h"
#include "tests/support/framework/MountedFiles.h"
#include "tests/support/game/ItemWire.h"
#include "tests/support/game/RoleWire.h"
#include "tests/support/game/TaskWire.h"
#include "tests/support/game/WorldTest.h"
#include "velorasoft/graphics/node/VLNode.h"

namespace velora {
namespace {

using rig::Wire;

constexpr const char* kOk = "but1";
constexpr const char* kCancel = "but2";
constexpr const char* kAnnsInvitation = "\"Ann would like to be your friend.\"";

class ScenesTest : public rig::WorldTest {
protected:
    static MainController& controller() { return *MainController::getInstance(); }

    void loseConnection() {
        server.hangUp();
        settle();
    }

    /// Back to the login's home page, as a logout leaves the game, until the login scene has settled.
    void leaveForTheLogin() {
        controller().backToLoginScene(MainController::kHomePage);
        ASSERT_TRUE(passUntil([] { return LoginSession::isOpen() && !GameScene::getInstance(); }));
        settle();
    }

    /// Enters the loading scene, and stops before its first step.
    LoadingScene* startLoading() {
        server.push(0x9001, rig::townMap().wire());
        EXPECT_TRUE(passUntil([] { return !GameScene::getInstance(); }));
        return node<LoadingScene>("LoadingScene");
    }
};

TEST_F(ScenesTest, ReconnectingLogsInAgainWithoutLeavingTheScene) {
    AccountData& account = *controller().getAccountData();
    account.setAccountForValidate("ann");
    account.getCurrentLoginServerInfo()->setSvrID(3);
    loseConnection();
    EXPECT_TRUE(sees("\"The connection to the server was lost.\""));
    saveScreenshot("connection-lost");

    tap(kOk);
    EXPECT_EQ(server.expectConnection(), Wire().u16(0).u32(0));
    server.expect(0x1048);
    server.reply(0x1049, Wire().str("").str("code").zeros(12).str("127.0.0.1").u16(server.port()));
    EXPECT_EQ(server.expectConnection(), Wire().u16(0).u32(3));
    server.expect(0x200E, Wire().str("ann").str("code"));
    server.reply(0x200F);
    server.expect(0x2002);
    server.expect(0x2006);
    EXPECT_TRUE(TopMessage::getInstance()->hasWaits());
    server.reply(0x2007);
    EXPECT_FALSE(TopMessage::getInstance()->hasWaits());

    // The new record holds over the hero that stood through the break.
    server.push(0x2101, rig::WireRole{.level = 11}.wire());
    for (const uint16_t request : {0x2500, 0x6800, 0x2800}) {
        server.expectAmongOthers(request);
    }
    travel({});
    EXPECT_EQ(hero().getLevel(), 11);
}

TEST_F(ScenesTest, ARefusedReconnectionAsksAgainAndGivingUpLeavesTheGame) {
    server.reply(0x200F, {}, 1);
    settle();
    EXPECT_TRUE(sees("\"The connection could not be restored.\""));
    tap(kCancel);
    EXPECT_EQ(controller().getGameSceneIndex(), GAMESTATE_LOGIN);
}

TEST_F(ScenesTest, TheBackKeyDoesNotGiveUpTheGameThatTheServerDoesNotAnswer) {
    controller().getSocketController()->setCloseResult(1);
    settle();
    ASSERT_TRUE(sees("\"does not answer\""));

    // Pressed by reflex, and again: the question stays, and either answer is still there.
    for (int press = 0; press < 2; ++press) {
        engine::host::keyPressed(engine::Key::Back);
        settle();
    }
    EXPECT_EQ(controller().getGameSceneIndex(), GAMESTATE_GAME);
    EXPECT_TRUE(sees("\"does not answer\""));
    EXPECT_EQ(count("PopUpUI"), 1u);
    tap(kOk);
    server.expectConnection();
}

// The question of a lost link takes every touch, the HUD's too, so it lays the one shade, under itself and over the
// whole screen: the window that was open behind it is dimmed with the rest, and the HUD, which that window's shade
// dimmed already, stays dimmed once, neither left bright nor dimmed twice.
TEST_F(ScenesTest, TheLostLinksQuestionDimsTheWholeScreenOnceOverAnOpenWindow) {
    const auto sum = [](uint32_t colour) { return (colour >> 16 & 0xFF) + (colour >> 8 & 0xFF) + (colour & 0xFF); };
    const engine::Point portrait = screenBoxOf(*node("TouchHeroIcon/nk2")).center();
    const uint32_t bright = pixel(portrait);

    open(NpcMenu::createNpcMenu(rig::entity(0, 6), 0, "Snik"));
    server.reply(0x3607, Wire().str("Well met.").u16(0));
    settle();
    ASSERT_TRUE(sees("NpcMenu/TapButtonClose"));
    const engine::Point sheet = screenBoxOf(*node("NpcMenu/TapButtonClose")).center() - engine::Point{60, 0};
    const uint32_t hudUnderTheWindow = pixel(portrait);
    const uint32_t window = pixel(sheet);
    ASSERT_LT(sum(hudUnderTheWindow), sum(bright)) << "the words take every touch and dim the HUD";

    controller().getSocketController()->setCloseResult(1);
    settle();
    ASSERT_TRUE(sees("\"does not answer\""));
    EXPECT_EQ(pixel(portrait), hudUnderTheWindow) << "the HUD is dimmed once under the question";
    EXPECT_LT(sum(pixel(sheet)), sum(window)) << "the window behind the question is dimmed with the rest";
}

TEST_F(ScenesTest, EachKindOfLossHasItsText) {
    const std::pair<int, const char*> cases[] = {
        {7, "\"interrupted\""}, {1, "\"does not answer\""}, {3, "\"failed (3)\""}, {2, "\"another device\""}};
    server.push(0x1114);
    for (const auto& [result, text] : cases) {
        controller().getSocketController()->setCloseResult(result);
        settle();
        EXPECT_TRUE(sees(text)) << text;
        EXPECT_EQ(count("PopUpUI"), 1u);
    }
}

TEST_F(ScenesTest, APlayerWhoWasPutOutIsNotOfferedToReconnect) {
    server.push(0x2028);
    loseConnection();
    controller().getSocketController()->setCloseResult(1);
    settle();
    EXPECT_TRUE(sees("\"The server has ended your session.\""));
    EXPECT_FALSE(sees(kCancel));
}

TEST_F(ScenesTest, ThePingGoesEveryTenSeconds) {
    server.setAnswersPings(false);
    pass(9);
    server.expectNothing();
    pass(1.5f);
    server.expect(0x1100);
}

TEST_F(ScenesTest, WindowsCloseTogetherAndTheMainMenuOpensOnce) {
    open(vl::VLNode::create());
    open(engine::Node::create());
    EXPECT_TRUE(gameScene().isOpenUI());
    gameScene().removeAllUIComponent();
    frames(2);
    EXPECT_FALSE(gameScene().isOpenUI());

    rig::mountFiles(
        {{"luacode/MainMenuUI.lua", "MainMenuUI = {showUIForm = function() opened = (opened or 0) + 1 end}"}});
    gameScene().showMainMenu();
    gameScene().showMainMenu();
    EXPECT_EQ(rig::runLua("return opened"), "1");
    NotificationShowMainMenuUIState::create()->post();
    gameScene().showMainMenu();
    EXPECT_EQ(rig::runLua("return opened"), "2");
}

TEST_F(ScenesTest, TheWindowChosenBeforeAMapChangeOpensOnceOnTheNewMap) {
    rig::mountFiles(
        {{"luacode/DailyTaskMainUI.lua",
          "DailyTaskMainUI = {showMainUIForm = function(tab) opened = (opened or '') .. 'daily' .. tab end}"},
         {"luacode/UnderCityMainUICCB.lua",
          "UnderCityMainUICCB = {showUnderCityMainUIForm = function(...)\n"
          "    opened = (opened or '') .. ' dungeon' .. table.concat({...}, ',')\n"
          "end}"}});
    UserData& player = *MainController::userData;
    player.setAutoOpenUiId(1002);
    travel(rig::townMap());
    EXPECT_EQ(player.getAutoOpenUiId(), -1);
    travel(rig::townMap());

    // The dungeons open only while a raid is under way, but the choice is used up either way.
    player.setAutoOpenUiId(1100);
    travel(rig::townMap());
    EXPECT_EQ(player.getAutoOpenUiId(), -1);
    player.setRaidSate(1);
    player.setAutoOpenUiId(1100);
    travel(rig::townMap());
    EXPECT_EQ(rig::runLua("return opened"), "daily3 dungeon0,0,-1,0");
}

// A line of warning on screen at a change of map goes on to its end on the new map, from where it was: one that had
// begun to fade fades out, and one that had not yet is shown for its time again and then fades, the boss's with it.
// Leaving the old scene stopped them, which left a warning half faded over the new map for good.
TEST_F(ScenesTest, ALineOfWarningCutByAChangeOfMapGoesOnToItsEnd) {
    TopMessage& overlay = *TopMessage::getInstance();
    for (const float before : {5.2f, 1.0f}) {
        SCOPED_TRACE(before > 5 ? "fading" : "not yet fading");
        overlay.setWarning("That way is closed", 0xff0000, 2);
        overlay.setBossWarning("The boss comes", 0xff00ff, 3);
        EXPECT_FALSE(passUntil([] { return false; }, before));
        travel(rig::townMap());
        EXPECT_EQ(warning(), "That way is closed") << "it was up still";
        EXPECT_TRUE(passUntil([] { return warning().empty(); }, 8)) << "the warning stays on the new map";
        EXPECT_TRUE(passUntil([] { return !sees("\"The boss comes\""); }, 4)) << "the boss's warning stays";
    }
}

// A friend's invitation that came just before a change of map, still waiting or already asked, is asked on the next
// map, and its answer and its link are the next map's world's: the world that heard it has gone with its map.
class InvitationAtAMapChangeTest : public ScenesTest {
protected:
    void inviteThenTravel(bool askedFirst) {
        server.push(0xD00D, Wire().u32(1042).str("Ann"));
        if (askedFirst) {
            settle();
            ASSERT_TRUE(sees(kAnnsInvitation));
        }
        travel(rig::townMap());
        settle();
        ASSERT_TRUE(sees(kAnnsInvitation));
        server.takeRequests();
    }

    void accept() {
        tap(kOk);
        server.expect(0x2216, Wire().u8(3).u32(1042));
        settle();
        EXPECT_FALSE(sees(kAnnsInvitation));
    }
};

TEST_F(InvitationAtAMapChangeTest, OneWaitingIsAskedOnTheNewMap) {
    inviteThenTravel(false);
    accept();
}

TEST_F(InvitationAtAMapChangeTest, OneOnScreenStaysOnTheNewMap) {
    inviteThenTravel(true);
    accept();
}

TEST_F(InvitationAtAMapChangeTest, ItsLinkOpensTheInvitersPageOnTheNewMap) {
    inviteThenTravel(false);
    auto* dialog = dynamic_cast<PopUpNodeWithLink*>(TopLayer::getInstance()->getPopUp());
    ASSERT_NE(dialog, nullptr);
    dialog->textLink("addfriend", {});
    settle();
    EXPECT_EQ(count("ViewOtherRoleMainMenu"), 1u);
}

// The answer to the first is never heard: the wait for it goes with its map rather than cover the next.
TEST_F(InvitationAtAMapChangeTest, EachOfTwoInvitationsIsAnsweredAfterItsOwnChangeOfMap) {
    inviteThenTravel(false);
    accept();
    ASSERT_TRUE(TopMessage::getInstance()->getIsNetWaitting());
    inviteThenTravel(true);
    EXPECT_FALSE(TopMessage::getInstance()->getIsNetWaitting());
    accept();
    EXPECT_TRUE(TopMessage::getInstance()->getIsNetWaitting());  // for the answer asked on this map
}

TEST_F(ScenesTest, AnInvitationIsAnsweredAfterTheInvitersPageItOpenedHasClosed) {
    server.push(0xD00D, Wire().u32(1042).str("Ann"));
    settle();
    auto* dialog = dynamic_cast<PopUpNodeWithLink*>(TopLayer::getInstance()->getPopUp());
    ASSERT_NE(dialog, nullptr);
    dialog->textLink("addfriend", {});
    settle();
    ASSERT_EQ(count("ViewOtherRoleMainMenu"), 1u);
    server.expect(0x2206, Wire().u32(1042));
    Wire ann = Wire().u32(1042).str("Ann").u8(1).u8(11).u16(42).str("").str("Recruit").u32(0).str("").u8(0).str("");
    ann.u32(1234).u8(0).zeros(30 * 4 + 6 * 2).add(rig::itemList({})).u16(1).u16(4).u16(0).u16(3).zeros(17).u16(0);
    server.reply(0x2207, ann);
    settle();
    tap("ViewOtherRoleMainMenu/close");
    settle();
    ASSERT_EQ(count("ViewOtherRoleMainMenu"), 0u);
    tap(kOk);
    server.expect(0x2216, Wire().u8(3).u32(1042));
}

// An inviter's name that holds the markup's signs is shown as he wrote it, all of it the invitation's link, which opens
// his page.
TEST_F(ScenesTest, AnInvitersNameHoldingMarkupShowsAsWrittenAndItsLinkOpensHisPage) {
    const std::string name = "<b>An|link=x|n>";
    server.push(0xD00D, Wire().u32(1042).str(name));
    settle();
    ASSERT_TRUE(sees("\"" + name + " would like to be your friend.\""));
    auto* dialog = dynamic_cast<PopUpNodeWithLink*>(TopLayer::getInstance()->getPopUp());
    ASSERT_NE(dialog, nullptr);
    EXPECT_THAT(node<TextShowParse>("TextShowParse")->getTextLinks(), testing::ElementsAre("addfriend"));
    dialog->textLink(node<TextShowParse>("TextShowParse")->getTextLinks().at(0), {});
    settle();
    EXPECT_EQ(count("ViewOtherRoleMainMenu"), 1u);
    server.expect(0x2206, Wire().u32(1042));
}

// What a login left to ask, on a map or kept for the next, goes with it: the login scene that opens the next login asks
// nothing of the last account's friends.
TEST_F(ScenesTest, AnInvitationOnScreenAtALogoutIsNotAskedOfTheNextLogin) {
    server.push(0xD00D, Wire().u32(1042).str("Ann"));
    settle();
    ASSERT_TRUE(sees(kAnnsInvitation));
    leaveForTheLogin();
    EXPECT_FALSE(sees(kAnnsInvitation));
}

TEST_F(ScenesTest, AnInvitationKeptForTheNextMapIsNotAskedOfTheNextLogin) {
    server.push(0xD00D, Wire().u32(1042).str("Ann"));
    startLoading();
    leaveForTheLogin();
    EXPECT_FALSE(sees(kAnnsInvitation));
}

TEST_F(ScenesTest, PackagesWaitThroughTheLoadingSceneAndARaidAsksForItsClock) {
    server.push(0x9001, rig::WireMap{.mapType = 13}.wire());
    const rig::WireUnit goblin{.id = rig::entity(1, 5), .tile = {20, 28}};
    server.push(0x9003, goblin.templateBody());
    server.push(0x9006, goblin.enterView());
    EXPECT_TRUE(passUntil([] { return !GameScene::getInstance(); }));
    EXPECT_TRUE(passUntil([&] { return GameWorld::current() && world().getSpFromId(goblin.id); }));

    server.takeRequests();
    pass(2);
    server.expectAmongOthers(0x38C0);
}

TEST_F(ScenesTest, LoadingTakesItsStepsAtAHigherFrameRate) {
    const LoadingScene* loading = startLoading();
    saveScreenshot("loading");
    EXPECT_DOUBLE_EQ(engine::Director::instance().getAnimationInterval(), 0.01);
    EXPECT_TRUE(passUntil([&] { return loading->getLoadSetp() < 0; }, 1));
    EXPECT_EQ(controller().getGameSceneIndex(), GAMESTATE_GAME);
    pass(1.1f);
    EXPECT_NEAR(engine::Director::instance().getAnimationInterval(), 1.0 / 45, 1e-6);
}

TEST_F(ScenesTest, TheAvatarPreloadLogsEachPartThatItAdds) {
    // Without fashion, face or back ornament, the avatar's own hair, clothes and trousers are added.
    MainController::userData->getEquipArray().fill(0);
    LoadingScene::loadUserEquip();

    std::vector<std::string> steps;
    for (const std::string& line : rig::logged()) {
        if (line.starts_with("loadUserEquip")) {
            steps.clear();
        } else if (line.starts_with("add")) {
            steps.push_back(line.substr(0, line.find("->")));
        }
    }
    EXPECT_THAT(steps, testing::ElementsAre("addHair", "addClothes", "addPants", "addWeapon"));
}

// What the login held ends with it, the player's quests among them, as the login scene enters: by then the game's
// scene has gone, and none of it hears the next login. Nothing more is made for the login from the moment it ends. The
// record itself stays until the login scene has entered and makes the next.
TEST_F(ScenesTest, LeavingForTheRoleListEndsWhatTheLoginHeld) {
    MercenaryList::getInstance();
    ChatManager::getInstance();
    UserData* record = MainController::userData;
    record->getTaskData();
    WorldMapWrap::setAutoPathing(true);  // a run of the world map under way
    WorldMapWrap::setNeedAutoOpen(true);
    TaskPopMenuManager::instance()->push(7);        // a quest's dialog waiting to show
    const std::vector<FuncionLimitInfo> opened(1);  // the features that the server opened to this player
    UtilExt::setFunctionLimitInfo(&opened);
    const auto listens = [](const std::type_info& type) {
        return std::ranges::count(NewSendHandler::listenerTypes(), std::type_index(type)) > 0;
    };
    ASSERT_TRUE(listens(typeid(MercenaryList)));
    ASSERT_TRUE(listens(typeid(TaskDataWrap)));
    controller().backToLoginScene(MainController::kRolePage);
    EXPECT_FALSE(LoginSession::isOpen());
    EXPECT_EQ(MainController::userData, record);
    frames(1);  // the login scene replaces the game's
    EXPECT_EQ(GameScene::getInstance(), nullptr);
    EXPECT_EQ(LoginSession::existing<MercenaryList>(LoginStore::mercenaries), nullptr);
    EXPECT_EQ(LoginSession::existing<ChatManager>(LoginStore::chat), nullptr);
    EXPECT_FALSE(listens(typeid(MercenaryList)));
    EXPECT_FALSE(listens(typeid(TaskDataWrap)));
    EXPECT_EQ(LoginSession::existing<TaskDataWrap>(LoginStore::tasks), nullptr);
    settle();  // what follows is asked by the next login
    EXPECT_FALSE(WorldMapWrap::isAutoPathing());
    EXPECT_FALSE(WorldMapWrap::isNeedAutoOpen());  // the next login's first map opens no window by itself
    EXPECT_FALSE(TaskPopMenuManager::instance()->isWaitToPop());  // nor the last player's quest
    EXPECT_EQ(UtilExt::getFunctionLimitInfo(), nullptr);          // nor its features, until the server names the next's
}

// Until the login scene replaces it, the game of a login that has ended runs no more: neither its world nor its pad
// nor its scene's leaving makes again what the login held, for the next login to find.
TEST_F(ScenesTest, TheGameOfAnEndedLoginStopsAndMakesNothingOfItAgain) {
    pass(1);
    controller().backToLoginScene(MainController::kRolePage);
    EXPECT_TRUE(passUntil([] { return LoginSession::isOpen(); })) << "the login scene has not entered";
    // Every store of a login, so that a new one is held to it as it takes its line, but what the next login makes as it
    // opens: the player's record that the login scene makes anew keeps its empty shortcut slots among the live ones.
    for (int slot = 0; slot < static_cast<int>(LoginStore::count); ++slot) {
        if (static_cast<LoginStore>(slot) != LoginStore::fastSlots) {
            EXPECT_EQ(LoginSession::existing<void>(static_cast<LoginStore>(slot)), nullptr) << slot;
        }
    }
}

// The login state that a script may ask for leaves the game as a return to the login does, and so does a login scene
// that some other way makes itself: the login closes before the game's scene goes, and once that scene has gone the
// login scene opens the next login without the last one's stores.
TEST_F(ScenesTest, EveryWayToTheLoginSceneEndsTheLoginAsTheLoginSceneEnters) {
    // A login scene made by a way of its own leaves the controller's state as it was: that way comes last.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"the login state", [] { MainController::getInstance()->changeScene(GAMESTATE_LOGIN); }},
        {"a login scene of its own",
         [] { engine::Director::instance().replaceScene(LoginScene::createScene(MainController::kRolePage)); }},
    };
    // The login scene chooses the art as the sample's update told it: the full-size art, the only kind it has.
    DownLoadResources::choices().forceHDResFlag = true;
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        if (!GameScene::getInstance()) {
            pass(1);
            faults.take();
            server.connectClient();
            enterWorld();
        }
        ChatManager::getInstance();
        MercenaryList::getInstance();
        leave();
        EXPECT_FALSE(LoginSession::isOpen());
        EXPECT_TRUE(passUntil([] { return LoginSession::isOpen() && !GameScene::getInstance(); }));
        EXPECT_EQ(LoginSession::existing<void>(LoginStore::chat), nullptr);
        EXPECT_EQ(LoginSession::existing<void>(LoginStore::mercenaries), nullptr);
    }
}

// The requests that a login leaves under way end with it, on the way back to the role list as on any other, and
// whoever still hears that no reply comes (a window of the stopped game, a store) asks nothing of the ended login.
TEST_F(ScenesTest, TheRequestsOfAnEndedLoginEndWithItAndAskNothingOfIt) {
    open(ArenaUI::create());
    server.expect(0x5C29);
    GameWorld::ask(new ShopBuyNetMsg(1, 1));  // heard by the world's asker
    server.expect(0x4E06);
    const auto kept = engine::makeRef<ShopBuyNetMsg>(2, 1);  // kept by its owner, which hears its loss
    kept->setAutoRelease(false);
    int lost = 0;
    UnansweredWatch watch([&](NormalNetMsg*) { ++lost; });
    NewSendHandler::sendNetMsg(kept, &watch);
    server.expect(0x4E06);
    // A claim may change the bag: lost on a link that goes on, it would have the bag asked again.
    NewSendHandler::sendNetMsg(new DailyAwardGetMsg, &watch);
    server.expect(0x5314);
    controller().backToLoginScene(MainController::kRolePage);
    EXPECT_EQ(lost, 2);
    for (const uint16_t request : {0x5C29, 0x4E06, 0x5314}) {
        EXPECT_FALSE(NewSendHandler::isUnderWay(request)) << request;
    }
    EXPECT_TRUE(passUntil([] { return LoginSession::isOpen(); })) << "the login scene has not entered";
    EXPECT_THAT(faults.take(), testing::IsEmpty()) << "a store of the ended login was made again";
    EXPECT_EQ(AskedAgainOnLoss::existing(), nullptr) << "the next login asks again for nothing that the last one lost";
    for (const rig::ClientFrame& frame : server.takeRequests()) {
        EXPECT_NE(frame.type, 0x2500) << "the bag asked again";
    }
}

// The windows of the game go with its scene, after the login that they showed has ended: a quest's dialog that still
// waits for its detail, as a touch on the tracker leaves it, and the windows that hear the chat tell nothing to what
// that login held, nor make it again for the next one to find.
TEST_F(ScenesTest, TheWindowsOfAnEndedLoginGoWithoutAskingForItsStores) {
    server.push(0x271B, rig::taskList({{.id = 1, .state = 0}}));
    pass(0.5f);
    TaskPopMenuManager::instance()->push(1);
    pass(0.5f);
    server.expectAmongOthers(0x270F);  // the dialog asks for the task's detail, which does not come before the logout
    ASSERT_EQ(TaskPopMenuManager::instance()->getPopedTaskId(), 1u);
    // With every function open, each window that the router opens natively stands open too.
    UtilExt::setFunctionLimitInfo(&*decode<GameFunctionLimitNetMsg>(Wire().u32(0))->getFunctionLimitInfo());
    for (const int screen : {101, 102, 103,  105,  155,  160,  300,  302,  553,  554, 580,
                             590, 600, 1153, 1200, 1301, 1700, 1800, 4630, 6000, 6001}) {
        GotoUI::withMainAndSubIndex(screen);
        pass(0.2f);
    }
    open(ArenaFinals::create());
    open(ArenaRematchUI::create());
    controller().backToLoginScene(MainController::kRolePage);
    EXPECT_TRUE(passUntil([] { return LoginSession::isOpen(); })) << "the login scene has not entered";
    EXPECT_THAT(faults.take(), testing::IsEmpty()) << "a store of the ended login was made again";
    EXPECT_EQ(LoginSession::existing<void>(LoginStore::waitingTasks), nullptr);
    EXPECT_EQ(LoginSession::existing<void>(LoginStore::chat), nullptr);
}

// Replies name no request: one to the login that ends, on its way or read and not yet handed out, would reach the next
// login on the same connection and be taken for its own answer. A return to the role list ends the connection with the
// login's link, nothing read of it is handed out, and the next login selects its server and asks for its roles on a
// new connection, where only its own answer is read.
TEST_F(ScenesTest, BackAtTheRoleListTheNextLoginReadsNoAnswerToTheLastOnes) {
    const auto roles = [](uint32_t id, std::string_view name) {
        return Wire().u16(1).u32(id).u8(1).u8(0).u16(12).str(name).str("Town").u8(0).str("").u32(77);
    };
    NewSendHandler::sendNetMsg(new NetMsgRoleList("ann", 11));  // asked by the login that ends
    server.expect(0x2002);
    server.sendRaw(rig::serverFrame(0x2003, roles(7, "Gone")), 1);  // its answer, read but not handed out yet
    controller().backToLoginScene(MainController::kRolePage);
    EXPECT_FALSE(controller().getSocketController()->getIsConnected());
    // The role page asks as its scene has entered.
    ASSERT_TRUE(passUntil([] { return controller().getSocketController()->getNetWork() != nullptr; }));

    server.expectConnection();
    server.expect(0x1048);
    server.reply(0x1049, Wire().str("").str("code").zeros(12).str("127.0.0.1").u16(server.port()));  // stay here
    server.expect(0x200E);
    server.reply(0x200F);
    server.expect(0x2002);
    server.reply(0x2003, roles(8, "Kept"));
    settle();
    const std::vector<UserRoleInfo>& shown = controller().getAccountData()->getRoles();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].name, "Kept");
}

// On the home page no new connection is made until the player logs in, and delivery resumes as its scene enters: what
// was read of the ended login's link and not handed out yet reaches nothing there.
TEST_F(ScenesTest, BackAtTheHomePageNothingReadOfTheEndedLinkIsHandedOut) {
    const Wire roles = Wire().u16(1).u32(7).u8(1).u8(0).u16(12).str("Gone").str("Town").u8(0).str("").u32(77);
    server.sendRaw(rig::serverFrame(0x2003, roles), 1);
    controller().backToLoginScene(MainController::kHomePage);
    ASSERT_TRUE(passUntil([] { return LoginSession::isOpen(); })) << "the login scene has not entered";
    pass(1);
    EXPECT_THAT(controller().getAccountData()->getRoles(), testing::IsEmpty());
}

// The control that takes the map's touches lasts the run, but the marker of a tap belongs to the map it was shown on.
TEST_F(ScenesTest, TheNextLoginShowsNoMarkerOfTheLastOnesTap) {
    tapMap(rig::Tile{22, 30}.centre());
    ASSERT_EQ(MapTouchUnit::getInstance()->getChildrenCount(), 1u);
    controller().backToLoginScene(MainController::kRolePage);
    settle();
    EXPECT_EQ(MapTouchUnit::getInstance()->getChildrenCount(), 0u);
}

// What a page, a control or a window keeps from one screen to the next was told to one login: the next login finds
// none of it.
TEST_F(ScenesTest, TheNextLoginFindsNoneOfWhatPagesAndControlsKept) {
    using Bin = std::vector<engine::Ref<PropItemDetailCommonData>>;
    using Clips = std::map<std::string, VoiceResManager::Clip>;
    const auto sword = engine::makeRef<PropItemDetailCommonData>();
    sword->tempId = 4711;
    struct Kept {
        const char* name;
        std::function<void()> set;
        std::function<bool()> holds;
    };
    const Kept kept[] = {
        {"the channel of the last voice clip", [] { VoiceCallBackManager::m_sendVoiceChannel = 3; },
         [] { return VoiceCallBackManager::m_sendVoiceChannel != VoiceCallBackManager::kNoChannel; }},
        {"the place in a full server's line", [] { UI_Queue::setQueueUI(12, 0); },
         [] { return LoginSession::existing<uint32_t>(LoginStore::queuePlace) != nullptr; }},
        {"the seconds left in that line", [] { UI_Queue::setQueueUI(0, 300); },
         [] { return LoginSession::existing<uint32_t>(LoginStore::queueTimeLeft) != nullptr; }},
        {"what the big button does", [] { OkButton::sm_uButtonStatus = OkButton::kGather; },
         [] { return OkButton::sm_uButtonStatus != OkButton::kIdle; }},
        {"the face of its skill side", [] { OkButton::sm_SkillButtonStatus = 9; },
         [] { return OkButton::sm_SkillButtonStatus != 0; }},
        {"the story that the server pushed",
         [] { SNStoryManager::getInstance()->addServerStoryNetMsg(engine::makeRef<StoryStartNetMsg>()); },
         [] { return SNStoryManager::getInstance()->getServerStory() != nullptr; }},
        {"the map's story", [] { SNStoryManager::setChangeMapStory(engine::makeRef<StoryStartNetMsg>()); },
         [] { return SNStoryManager::getChangeMapStory() != nullptr; }},
        {"the bags' recycled details",
         [&] { LoginSession::hold<Bin>(LoginStore::itemDetailsBin, [] { return new Bin; })->emplace_back(sword); },
         [] { return Pack::getSameIdDetail(4711) != nullptr; }},
        {"the material that is short", [] { StrengthenCommon::setLackMaterial({.templateId = 5}); },
         [] { return StrengthenCommon::getLackMaterial().has_value(); }},
        {"the chat's voice clips", [] { VoiceResManager::addVoiceDataInMemoryCache("clip.amr", {1, 2, 3}); },
         [] { return LoginSession::existing<Clips>(LoginStore::voiceClips) != nullptr; }},
        {"the helper picked last", [] { UnderCityAddFriend::GetInstance()->setData("Dora", 0); },
         [] { return UnderCityAddFriend::GetInstance()->getFriendState() != -1; }},
    };
    for (const Kept& value : kept) {
        value.set();
        EXPECT_TRUE(value.holds()) << value.name;
    }
    controller().backToLoginScene(MainController::kRolePage);
    settle();  // asked by the next login
    for (const Kept& value : kept) {
        EXPECT_FALSE(value.holds()) << value.name;
    }
    settle();
}

TEST_F(ScenesTest, ANewRoleWaitsForTheEndOfTheOpening) {
    MainController::userData->setshowGuo(true);
    startLoading();
    pass(2.5f);
    saveScreenshot("opening");
    EXPECT_EQ(controller().getGameSceneIndex(), GAMESTATE_LOADING);
    pass(1.5f);
    EXPECT_EQ(controller().getGameSceneIndex(), GAMESTATE_GAME);
    EXPECT_FALSE(MainController::userData->getshowGuo());
}

TEST_F(ScenesTest, TheLogoSceneStepsThroughOneSeriesOfPictures) {
    controller().changeScene(GAMESTATE_LOGO);
    pass(1.6f);
    auto* logo = node<LogoScene>("LogoScene");
    EXPECT_TRUE(sees("\"Hello World\""));
    logo->loading8(nullptr);
    logo->loading24(nullptr);
    pass(60);
    EXPECT_TRUE(sees("\"test/png8/49.png\""));
    faults.take();
}

}  // namespace
}  // namespace velora
