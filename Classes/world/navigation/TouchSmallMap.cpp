/*
 * Runs a small panel of the HUD that opens other windows and takes the player off special maps. A
 * touch on the leave button looks up the current map in a table of ways out and queues a question;
 * the action name of the answer comes back through messageAction, which searches the same table by
 * that name and sends the request. The mail badge is filled once from the stored count and after
 * that by notifications, and it shakes while mail is unread.
 */
#include "Classes/world/navigation/TouchSmallMap.h"

#include <algorithm>
#include <string_view>

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/Warning.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/net/contests/RaidMessages.h"
#include "Classes/net/world/MapMessages.h"
#include "Classes/player/UserRebornUI.h"
#include "Classes/player/hero/User.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "Classes/quests/records/TaskDataWrap.h"
#include "Classes/units/kinds/MercenaryUnit.h"
#include "Classes/world/GameWorld.h"
#include "Classes/world/navigation/LeaveMapMessages.h"
#include "Classes/world/navigation/WorldMapDetailUI.h"
#include "Classes/world/navigation/WorldMapWrap.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "kuang/ui_zhujiemian_map.gui.xml";
constexpr const char* kWorldMapButton = "ss";
constexpr const char* kReviveButton = "ss1";
constexpr const char* kLeaveButton = "ss2";
constexpr const char* kMailButton = "yj";
constexpr const char* kMailBadge = "xdc";
constexpr int kUnreadMail = 41;

constexpr TextId kNoWorldMapThere{TextTable::Common, 600};
/// The names of these kinds of map follow that text, and then one for any other kind.
constexpr MapType kNamedKinds[] = {kMapTypeUndercity,  kMapTypeArena,       kMapTypeBattlefield,
                                   kMapTypeBravehalls, kMapTypeRunbusiness, kMapTypeLegionRaid,
                                   kMapTypeLegion,     kMapTypeLegionhold,  kMapTypeLegionDefender};
constexpr TextId kNotWhileFighting{TextTable::UnderCity, 667};
constexpr TextId kGoHomeQuestion{TextTable::UnderCity, 647};
constexpr TextId kLeaveDungeonQuestion{TextTable::UnderCity, 641};
constexpr TextId kLeaveBattleQuestion{TextTable::UnderCity, 1000};
constexpr const char* kGoBack = "goback_ok";

uint8_t mapType() {
    return MainController::userData->getMapType();
}

// A plain function for each request type, so that its address can stand in the table of ways out.
template <class Request>
void send() {
    NewSendHandler::sendNetMsg(new Request);
}

void leaveDungeon() {
    send<UnderCityExitNetMsg>();
    MainController::userData->getTaskData()->setCreateNewDetail(true);
}

// Chooses by the map at the moment of the answer, as the same action serves the legion raid and
// ordinary maps.
void goBack() {
    if (mapType() == kMapTypeLegion) {
        send<LegionMapLeaveNetMsg>();
    } else if (mapType() == kMapTypeLegionRaid) {
        send<LegionRaidExitMsg>();
    } else {
        send<GoBackMajorCityNetMsg>();
    }
}

/// How a special map is left.
struct WayOut {
    MapType map;
    TextId question;
    std::string_view okAction;
    void (*leave)();
    bool needsPeace = false;
};
// Each kind of map has one row, but action names may repeat: a search by name takes the first
// match, so rows that share a name must share the way of leaving, as the two with exit_ok do.
constexpr WayOut kWaysOut[] = {
    {kMapTypeUndercity, kLeaveDungeonQuestion, "exit_ok", leaveDungeon},
    {kMapTypeUndercityHero, kLeaveDungeonQuestion, "exit_ok", leaveDungeon},
    {kMapTypeLegionDefender, kLeaveBattleQuestion, "leaveLegionDefender", send<LegionDefenderBattleLeaveMsg>, true},
    {kMapTypTrialTower, kLeaveBattleQuestion, "kMapTypTrialTower", send<TrialTowerExitNetMsg>, true},
    {kMapTypeLegion, {TextTable::Legion, 64}, "leaveLegionMap", send<LegionMapLeaveNetMsg>},
    {kMapTypeLegionhold, kLeaveBattleQuestion, "kMapTypeLegionhold", send<LegionStrongholdExitNetMsg>, true},
    {kMapTypeBravehalls, {TextTable::UnderCity, 666}, "kMapTypeBravehalls", send<BraveHallsLeaveNetMsg>},
    {kMapTypeArena, {TextTable::UnderCity, 664}, "kMapTypeArena", send<ArenaToExitNetMsg>},
    {kMapTypeBattlefield, {TextTable::UnderCity, 665}, "kMapTypeBattlefield", send<BattlefieldLeaveNetMsg>},
    {kMapTypeLegionRaid, {TextTable::Legion, 400}, kGoBack, goBack},
    {kMapTypeRunbusiness, {TextTable::UnderCity, 681}, "kMapTypeBusiness", send<TradeRobExitNetMsg>},
};

/// Null on a map that is not special.
const WayOut* wayOutOfHere() {
    const WayOut* way = std::ranges::find(kWaysOut, mapType(), &WayOut::map);
    return way != std::end(kWaysOut) ? way : nullptr;
}

// The hero's mercenary counts too, so a hero at rest is still fighting while it is.
bool isFighting() {
    const GameWorld* world = GameWorld::current();
    if (!world) {
        return false;
    }
    const auto* mercenary = world->findUnit<MercenaryUnit>(world->user->getMercenaryUnitId());
    return world->isUserBattleStatus() || (mercenary && mercenary->isBattle());
}

void openWorldMap(const engine::Node* button) {
    if (mapType() != kMapTypeCommon) {
        // The position in the list picks the text: the arena is at 1 and gives 600 + 1 + 1 = 602,
        // and a kind not listed gives the list's length, 9, and so 610. Reordering the list
        // changes which name is shown.
        const auto kind = static_cast<int>(std::ranges::find(kNamedKinds, mapType()) - std::begin(kNamedKinds));
        warn(kNoWorldMapThere.format((kNoWorldMapThere + 1 + kind).text()));
        return;
    }
    if (button) {
        WorldMapDetailUI::sm_posShow = button->convertToWorldSpace({});
    }
    WorldMapWrap::openUI(true, 0);
}

}  // namespace

bool TouchSmallMap::init() {
    using ui::UEEditDecode;
    ui::UESurfaceNode* surface = UEEditDecode::getInstance()->createFromFile(kLayout);
    // Without its layout the panel is still made, but empty: the badge stays null, which showMail
    // and shakeMail check for.
    if (!surface) {
        return true;
    }
    addChild(surface);
    surface->setEnableChildrenMutiTouch(true);
    UEEditDecode::getInstance()->setTouchListener(this);
    surface->setTouchEnable(false);
    // The flip makes the panel extend downwards from its origin, so the origin goes near the top
    // of the screen: with a height of 640 and an offset of 20, to 600.
    setScaleY(-1);
    setPosition(0, UEEditDecode::getRealUsedScreenSize().height - 2 * UEEditDecode::getRealOffetPoint().y);
    if (const ui::UEPRoot* root = surface->getUERoot("root")) {
        sm_fContentWidth = root->getWidth();
    }

    mailBadge_ = surface->getUECanvas(kMailBadge);
    if (mailBadge_) {
        mailBadge_->setEnableTransForm(true);
        // The badge is to turn and grow about its middle. Half its size is added to the position
        // to make up for the moved anchor: a badge of 30 by 20 at (100, 50) goes to (115, 60).
        mailBadge_->setAnchorPoint({0.5f, 0.5f});
        mailBadge_->setPosition(mailBadge_->getPosition() +
                                engine::Point(mailBadge_->getWidth() / 2, mailBadge_->getHeigh() / 2));
    }
    // One of the two buttons shows and the other does not, settled by the map at the time the
    // panel is built.
    surface->setShown(kWorldMapButton, !wayOutOfHere());
    surface->setShown(kLeaveButton, wayOutOfHere());
    showMail(kUnreadMail, MainController::userData->getCornerInfo(kUnreadMail));
    observeNotifications(this, &TouchSmallMap::onNotificated);
    return true;
}

void TouchSmallMap::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (MainController::userData->isStoryMode()) {
        return;
    }
    if (name == kWorldMapButton) {
        openWorldMap(component);
    } else if (name == kLeaveButton) {
        askToLeave();
    } else if (name == kReviveButton) {
        openWindow(UserRebornUI::create());
    } else if (name == kMailButton && GameScene::getInstance()) {
        GameScene::getInstance()->createMailUI();
    }
}

// Off the special maps a fight skips the question and sends its own request at once. On a special
// map a fight blocks leaving only where the row needs peace: the legion defender's battle gives a
// warning, while the arena still asks.
void TouchSmallMap::askToLeave() {
    const WayOut* way = wayOutOfHere();
    if (!way && isFighting()) {
        send<BackToHomeMapPosMsg>();
    } else if (way && way->needsPeace && isFighting()) {
        warn(kNotWhileFighting);
    } else {
        // An ordinary map has no row, so it borrows the name goback_ok, which messageAction finds
        // in the legion raid's row and so ends in goBack.
        const std::string ok(way ? way->okAction : kGoBack);
        const TextId question = way ? way->question : kGoHomeQuestion;
        // The names for declining are in no row, so messageAction does nothing with them.
        PopUpUI::createPopUpUI(ok, ok == kGoBack ? "goback_no" : "exit_no", question.text(), this)->enqueue();
    }
}

void TouchSmallMap::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (const WayOut* way = std::ranges::find(kWaysOut, actionName(event), &WayOut::okAction);
        way != std::end(kWaysOut)) {
        way->leave();
    }
}

void TouchSmallMap::onNotificated(NotificationCornerInfoUpdated& badge) {
    showMail(badge.cornerType, badge.value);
}

void TouchSmallMap::showMail(int cornerKind, int count) {
    if (cornerKind != kUnreadMail || !mailBadge_) {
        return;
    }
    mailBadge_->setVisible(count > 0);
    mailBadge_->stopAllActions();
    if (count > 0) {
        // The stopped shake may have left the badge tilted or enlarged.
        mailBadge_->setScale(1);
        mailBadge_->setRotation(0);
        shakeMail();
    }
}

void TouchSmallMap::shakeMail() {
    if (!mailBadge_) {
        return;
    }
    // A wobble takes 4 times 0.05 = 0.2 seconds and three of them 0.6, while the pulse ends after
    // 0.3, so the two together last 0.6. With 0.1 and 0.05 for settling and the pause of 0.5, a
    // round takes 1.25 seconds and ends upright at scale 1, ready for the next.
    engine::Action* wobble = act::sequence(act::rotateTo(0.05f, 30), act::rotateTo(0.05f, 0), act::rotateTo(0.05f, -30),
                                           act::rotateTo(0.05f, 0));
    engine::Action* pulse = act::sequence(act::scaleTo(0.1f, 0.9f), act::scaleTo(0.1f, 1.2f), act::scaleTo(0.1f, 1.1f));
    mailBadge_->stopAllActions();
    mailBadge_->runAction(
        act::repeatForever(act::sequence(act::spawn(act::repeat(wobble, 3), pulse), act::scaleTo(0.1f, 0.9f),
                                         act::scaleTo(0.05f, 1), act::delay(0.5f))));
}

}  // namespace velora
