/*
 * Shows the manor and keeps its countdowns running between replies from the server. A request goes
 * out through hub_, and its reply comes back into initAllData, which replaces terrData_ as a
 * whole, redraws from it and starts the one-second timer. Each tick then lowers the seconds in
 * terrData_ itself, so the figures shown are a local count until the next reply. Touches on the
 * five parts open child screens, while a touch on a help entry takes that friend's help, after a
 * question if no plot would gain by it.
 */
#include "Classes/territory/TerritoryUI.h"

#include <algorithm>

#include "Classes/app/MainController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/player/records/UserData.h"
#include "Classes/territory/TerritoryChildUI.h"
#include "Classes/territory/TerritoryExploring.h"
#include "Classes/territory/TerritoryHelpFriend.h"
#include "Classes/territory/TerritoryList.h"
#include "Classes/territory/records/TerritoryMessages.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "ui/decoder/UESurfaceNode.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

using Plot = _TERRITORY_UI_DATA;
using vl::Color;

constexpr const char* kLayout = "lingdi/ui_ld.gui.xml";
constexpr int kFunctionIndex = 400;
constexpr int kHelpPanelTag = 5;
constexpr const char* kHelpFriendsButton = "bt1";
constexpr const char* kUnusedButton = "bt2";
constexpr const char* kHelpEntry = "td4";
constexpr const char* kTakeAnyway = "no_benefit";

constexpr TextId kNotOpenYet = territoryText(1000);
constexpr TextId kRipe = territoryText(1001);
constexpr TextId kManorIdle = territoryText(1004);
constexpr TextId kFirstExplorationState = territoryText(1030);
constexpr TextId kNothingToSpeedUp = territoryText(1045);
constexpr TextId kMinutesSaved = territoryText(1049);
constexpr TextId kNoFriends = territoryText(1050);
constexpr TextId kHelpedByMinutes = territoryText(1061);
constexpr TextId kHelpedWithoutEffect = territoryText(1062);
constexpr TextId kOpensAt = territoryText(1398);
constexpr TextId kPlotClosed = territoryText(1402);

// Weak, so that getInstance gives null once the screen is gone, and the pointer does not keep it
// alive.
engine::Weak<TerritoryUI> m_s_pTerritory;

std::string labelOf(int type) {
    // The number takes the place of the whole brace: type 3 gives "ms3" here and "msk3" in boxOf.
    return vl::stringFormat("ms{0%d}", type);
}

std::string boxOf(int type) {
    return vl::stringFormat("msk{0%d}", type);
}

/// A green text that rises and fades.
class PopAndFadeText : public engine::Label {
public:
    static PopAndFadeText* create(const std::string& text) {
        return engine::initialised(new PopAndFadeText, [&](PopAndFadeText* label) {
            return label->initWithStringCBG(text, "fonts/123.ttf", 24, 8, 0x0000FF00, 0);
        });
    }

    void runAnimation() {
        namespace act = engine::act;
        constexpr float kSeconds = 1.5f;
        // The y axis points down in the box that holds the text, so -50 lifts it. The removal
        // follows the spawn in the sequence and thus waits for both the move and the fade.
        runAction(act::sequence(act::spawn(act::moveBy(kSeconds, {0, -50}), act::fadeOut(kSeconds)),
                                act::call(this, &PopAndFadeText::animationDone)));
    }

    void animationDone() { removeFromParent(true); }
};

const NativeScreen kRoute({kFunctionIndex}, [](const ScreenRequest& request) {
    TerritoryUI* screen = TerritoryUI::create();
    if (screen && request.sub > 0) {
        // A positive value selects the delayed overload. The value itself goes unused there: its
        // second parameter only tells the two overloads apart.
        request.data.value > 0 ? screen->addChildUi(request.sub, request.data.value) : screen->addChildUi(request.sub);
    }
    return screen;
});

}  // namespace

TerritoryUI* TerritoryUI::create() {
    auto* screen = engine::create<TerritoryUI>();
    if (screen) {
        screen->sendRequest();
        m_s_pTerritory = screen;
    }
    return screen;
}

TerritoryUI* TerritoryUI::getInstance() {
    return m_s_pTerritory;
}

TerritoryUI::TerritoryUI() {
    engine::NotificationCenter::instance().addObserver(this, &TerritoryUI::reqNetData, engine::kEventComeToForeground);
}

// Defined here because the header only declares RecycledRows, and the unique_ptr needs the
// complete type to delete it.
TerritoryUI::~TerritoryUI() = default;

bool TerritoryUI::init() {
    setTag(kFunctionIndex);
    if (!openAtTouch(kLayout)) {
        return false;
    }
    setShown(kUnusedButton, false);
    return true;
}

void TerritoryUI::sendRequest() {
    hub_.sendMessage(new TerritoryUiNetMsg, this, this);
}

std::vector<NormalNetMsg*> TerritoryUI::askAgainAfterLoss() {
    // Without waits of their own: one lost again is asked again by the door on the next link.
    auto* manor = new TerritoryUiNetMsg;
    hub_.sendMessage(manor, this, this, false);
    std::vector<NormalNetMsg*> asked{manor};
    if (TerritoryList* list = getTerrList()) {
        auto* buildings = new TerritoryListNetMsg;
        hub_.sendMessage(buildings, list, list, false);
        asked.push_back(buildings);
    }
    // The friends' panel counts a help and marks its friend as it sends it: the list says whether the server gave it.
    if (getChildByTag<TerritoryHelpFriend>(kHelpPanelTag) != nullptr) {
        // Asked only while the panel is open: with it closed, the reply would open it unbidden,
        // through openHelpFriendList.
        auto* friends = new NetMsgTEHelpFriendList;
        hub_.sendMessage(friends, nullptr, nullptr, false);
        asked.push_back(friends);
    }
    return asked;
}

void TerritoryUI::setTerrList(TerritoryList* list) {
    buildingList_ = list;
}

bool TerritoryUI::hasProducingPlot() const {
    // Exploration is left out, so offerToTakeHelp puts its question even when an exploration is
    // all that is under way.
    return std::ranges::any_of(
        terrData_.plots, [](const Plot& plot) { return plot.plotId != kTerritoryExploration && plot.isProducing(); });
}

void TerritoryUI::initAllData(const _TERRITORY_UI& manor) {
    // The copy comes first, since the draws below read terrData_. The call of drawTime already
    // counts one second off: a building time of 90 first shows as 00:01:29. The timer is started
    // here too, so nothing counts down before the first reply.
    terrData_ = manor;
    drawLevel();
    refreshAcceptHelpList();
    setText("sz", Money{MainController::userData->getMoney()});
    setText("sz1", Money{MainController::userData->getDiamond()});
    isShowTimeBox();
    drawTime();
    schedule(&TerritoryUI::update, 1);
}

void TerritoryUI::drawLevel() {
    for (const Plot& plot : terrData_.plots) {
        if (plot.plotId == kTerritoryExploration) {
            setShown("cdmz4", false);
            setShown("dj5", false);
        } else {
            setText(vl::stringFormat("dj{0%d}", plot.plotId), vl::stringFormat("LV:{0%d}", plot.level));
        }
    }
}

void TerritoryUI::refreshAcceptHelpList() {
    setText("td7", vl::stringFormat("{0%d}/{1%d}", terrData_.helpCount, terrData_.helpMax));
    // The rows object is made once, and later replies only change its count. Its callbacks read
    // terrData_ when a row is filled, so they pick up new names. As helpRows_ is declared after
    // terrData_, it is destroyed before the data it reads.
    if (!helpRows_) {
        vl::UIScrollView* list = scrollView("td3");
        if (!list) {
            return;
        }
        // The template lies in the list; the rows are its copies, each tagged with the entry it shows.
        list->removeAllComponent();
        helpRows_ = std::make_unique<ui::RecycledRows>(
            list, engine::Point(0, 0), [this](int tag) -> engine::Node* { return copyTemplate(kHelpEntry, tag); },
            [this](engine::Node& row, int index) {
                if (index < std::ssize(terrData_.acceptHelps)) {
                    ui::Descendants(&row).setText("td5", terrData_.acceptHelps[index].name);
                }
            });
    }
    helpRows_->setCount(static_cast<int>(terrData_.acceptHelps.size()));
}

void TerritoryUI::isShowTimeBox() {
    for (const Plot& plot : terrData_.plots) {
        if (plot.plotId != kTerritoryExploration) {
            // Only a producing plot with no seconds left is passed over. For plots with both a
            // label and a box, drawPlotTime then decides again whether the box is seen.
            if (plot.state != Plot::kProducing || plot.seconds != 0) {
                setShown(boxOf(plot.plotId), true);
            }
        } else if (auto* box = getUENode(boxOf(plot.plotId))) {
            box->setVisible(true);
            drawExplorationState(plot);
        }
    }
}

void TerritoryUI::drawExplorationState(const Plot& plot) {
    const Color colours[] = {vl::COLOR_WHITE, vl::COLOR_YELLOW, vl::COLOR_GREEN};
    // The state picks both colour and text: state 2 is green and shows text 1032, which is 1030 +
    // 2. A state above 2 leaves the label as it was, where it would otherwise read past the
    // colours.
    if (plot.state < std::size(colours)) {
        setText(labelOf(plot.plotId), (kFirstExplorationState + plot.state).text(), colours[plot.state]);
    }
}

void TerritoryUI::drawTime() {
    drawManorTime();
    // When drawManorTime takes the last second off, it also sets canRequest_, so this test passes
    // in the same tick. The exchange lowers the flag as it reads it: the next tick finds zero
    // seconds again but no flag, and the request goes out once.
    if (terrData_.buildingSeconds == 0 && std::exchange(canRequest_, false)) {
        sendRequest();
    }
    for (Plot& plot : terrData_.plots) {
        if (getUENode(labelOf(plot.plotId)) && getUENode(boxOf(plot.plotId))) {
            drawPlotTime(plot);
        }
    }
}

void TerritoryUI::drawManorTime() {
    const std::string label = labelOf(kTerritoryManor);
    const std::string box = boxOf(kTerritoryManor);
    if (!getUENode(box) || !getUELabel(label)) {
        return;
    }
    setTextColor(label, vl::COLOR_WHITE);
    // The test for zero guards the decrement below, so a finished countdown is not lowered further
    // while the state still says kBuilding. The box is then hidden until a reply brings another
    // state.
    const bool isBuilding = terrData_.buildingState == _TERRITORY_UI::kBuilding && terrData_.buildingSeconds != 0;
    const bool isIdle = terrData_.buildingState == _TERRITORY_UI::kIdle;
    setShown(box, isBuilding || isIdle);
    if (isBuilding) {
        setText(label, getTime(--terrData_.buildingSeconds));
        setCanRequest(true);
    } else if (isIdle) {
        setText(label, kManorIdle);
    }
}

void TerritoryUI::drawPlotTime(Plot& plot) {
    const std::string label = labelOf(plot.plotId);
    // Counted in whatever state the plot is, and stopped at zero.
    if (plot.seconds != 0) {
        --plot.seconds;
    }
    setShown(label, plot.state != Plot::kHidden);
    setShown(boxOf(plot.plotId), plot.state != Plot::kHidden);
    if (plot.plotId == kTerritoryExploration) {
        drawExplorationState(plot);
    } else if (plot.isProducing()) {
        setText(label, getTime(plot.seconds), vl::COLOR_WHITE);
    } else if (plot.state == Plot::kDone) {
        setText(label, kRipe.text(), vl::COLOR_YELLOW);
    }
    // The signs come last because drawClosedSign sets the box once more: the lines above show it
    // for a closed plot, and here it gives way to the sign.
    if (plot.plotId == kTerritoryFishing) {
        drawClosedSign(plot, "nkj1", "wkq1");
    } else if (plot.plotId == kTerritoryMine) {
        drawClosedSign(plot, "nkj2", "wkq2");
    }
}

void TerritoryUI::drawClosedSign(const Plot& plot, const char* label, const char* sign) {
    const bool isClosed = plot.state == Plot::kClosed;
    setText(label, kOpensAt.format(plot.stateValue));
    setShown(label, isClosed);
    setShown(sign, isClosed);
    setShown(boxOf(plot.plotId), !isClosed);
}

void TerritoryUI::addChildUi(int index) {
    delayedChild_ = index;
    // The building list and exploration open without a check. The other three need a plot in
    // terrData_ that is not closed, and otherwise nothing opens.
    if (index == kTerritoryManor) {
        showChild(TerritoryList::create());
    } else if (index == kTerritoryExploration) {
        showChild(TerritoryExploring::create());
    } else if (index == kTerritoryMine && canOpenChildUI(index)) {
        showChild(TerritoryController::createUI<MineExplosionUI>());
    } else if (index == kTerritoryFarm && canOpenChildUI(index)) {
        showChild(TerritoryController::createUI<FarmingUI>());
    } else if (index == kTerritoryFishing && canOpenChildUI(index)) {
        showChild(TerritoryController::createUI<FishingUI>());
    }
}

void TerritoryUI::addChildUi(int index, int) {
    delayedChild_ = index;
    // With the buttons at rest, a touch on another part cannot overwrite delayedChild_ before the
    // second is up.
    setButtonsEnabled(false);
    scheduleOnce(&TerritoryUI::subUIShouldAdded, 1);
}

void TerritoryUI::subUIShouldAdded() {
    // The buttons come back whether or not the child opens, as canOpenChildUI can still refuse it
    // at this point.
    setButtonsEnabled(true);
    addChildUi(delayedChild_);
}

void TerritoryUI::setButtonsEnabled(bool enabled) {
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnableChildren(enabled);
    }
}

bool TerritoryUI::canOpenChildUI(int type) const {
    // A type with no plot in the data is refused silently, a closed plot with a warning.
    const auto plot = std::ranges::find(terrData_.plots, type, &Plot::plotId);
    if (plot == terrData_.plots.end()) {
        return false;
    }
    if (plot->state == Plot::kClosed) {
        warn(kPlotClosed);
        return false;
    }
    return true;
}

void TerritoryUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    // The names are compared as text, so the length test is needed: "k10" also sorts between "k1"
    // and "k5".
    const bool isPartButton = name.size() == 2 && name >= "k1" && name <= "k5";
    if (name == "close") {
        setClosed();
    } else if (auto* button = dynamic_cast<vl_uiedit::UEComponent*>(touched); button && isPartButton) {
        // The tag given to the button in the layout decides which part opens, not the digit in its
        // name.
        addChildUi(button->getEditUserTag());
    } else if (name == kHelpFriendsButton) {
        hub_.sendMessage(new NetMsgTEHelpFriendList, this);
    } else if (name == kUnusedButton) {
        warn(kNotOpenYet);
    } else if (const size_t entry = touched->getTag(); name == kHelpEntry && entry < terrData_.acceptHelps.size()) {
        // The row's tag is an index into acceptHelps, so it is tested against the list as it is
        // now, which can be shorter than when the row was made.
        offerToTakeHelp(terrData_.acceptHelps[entry].roleId);
    }
}

void TerritoryUI::offerToTakeHelp(uint32_t roleId) {
    if (hasProducingPlot()) {
        takeHelp(roleId);
    } else {
        // The role id travels with the dialog and comes back in messageAction, which casts it to
        // uint32_t without a check. The type stored here and the one read there must change
        // together, and kTakeAnyway must stay the name of the action in both.
        confirm(kNothingToSpeedUp.text(), kTakeAnyway, "cancel")->setOKActionData(std::make_unique<uint32_t>(roleId));
    }
}

void TerritoryUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kTakeAnyway) {
        takeHelp(*static_cast<uint32_t*>(event->action->getActionData()));
    }
}

void TerritoryUI::takeHelp(uint32_t roleId) {
    hub_.sendMessage(new NetMsgTEHelpFriend(NetMsgTEHelpFriend::kTake, roleId), this);
}

void TerritoryUI::openHelpFriendList(NetMsgTEHelpFriendList* list) {
    auto* panel = getChildByTag<TerritoryHelpFriend>(kHelpPanelTag);
    // An open panel is refreshed even by an empty list. Without a panel, an empty list gives only
    // a message, and any other list creates the panel, tagged so that the next reply finds it.
    if (!panel && list->friends.empty()) {
        PopUpUI::createPopUpUI("cancelWait", "", kNoFriends.format(), nullptr)->enqueue();
        return;
    }
    if (!panel && (panel = TerritoryHelpFriend::create())) {
        panel->setTag(kHelpPanelTag);
        showChild(panel);
    }
    if (panel) {
        // The panel is lent a pointer to a member of this screen, so it must not use it once the
        // screen is gone.
        panel->setTerritoryMsg(&hub_);
        panel->refreshContent(list);
    }
}

void TerritoryUI::playHelpResultAnimation(NetMsgTEHelpFriend* reply) {
    if (reply->helpType == NetMsgTEHelpFriend::kGive) {
        popUpPlayHelpResult(*reply);
    } else if (reply->helpType == NetMsgTEHelpFriend::kTake) {
        // The results below only feed the rising texts; terrData_ takes its new times from the
        // reply to this request.
        sendRequest();
        for (const STerritoryHelpResult& result : reply->results) {
            playHelpResultAniForEach(result);
        }
    }
}

void TerritoryUI::popUpPlayHelpResult(const NetMsgTEHelpFriend& reply) {
    // Looks for the first result of at least a whole minute: with 45 and 150 seconds it takes 150
    // and reports 2 minutes. If no result reaches 60 seconds, the text for help without effect is
    // shown.
    const auto saved = std::ranges::find_if(reply.results, [](const auto& result) { return result.seconds >= 60; });
    velora::warn(saved != reply.results.end() ? kHelpedByMinutes.format(saved->seconds / 60)
                                              : kHelpedWithoutEffect.text());
}

void TerritoryUI::playHelpResultAniForEach(const STerritoryHelpResult& result) {
    const auto* label = getUENode(labelOf(result.plotId));
    auto* box = getUENode(boxOf(result.plotId));
    if (auto* text = label && box ? PopAndFadeText::create(kMinutesSaved.format(result.seconds / 60)) : nullptr) {
        text->setPosition(box->getContentSize().width / 2, label->getPositionY());
        // Flipped to stand upright, because the y axis of the box points down.
        text->setScaleY(-1);
        box->addChild(text);
        text->runAnimation();
    }
}

}  // namespace velora
