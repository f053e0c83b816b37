/*
 * Prepares one fight in a dungeon and sends the player in. The window can begin with the friend
 * picker, its own surface hidden until that picker goes, and it remembers the id of the chosen
 * helper. The start button zooms the surface, and the entry request goes out only once the zoom
 * has ended. The reply then decides: a success without a fee leaves the screen zoomed, while a
 * refusal or a fee brings it back to normal size.
 */
#include "Classes/dungeons/UnderCityDetailEnter.h"

#include "Classes/dungeons/DungeonKit.h"
#include "Classes/gameui/dialogs/TopMessage.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/social/friends/SelectFriend.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kStartButton = "ksfb";
constexpr const char* kHelpCaption = "tx1";
constexpr const char* kHelperName = "tx2";
constexpr int kShadeTag = 1234;
constexpr float kZoomSeconds = 2.4f;
constexpr float kZoom = 7;
constexpr float kEntryTimeOut = 30;
constexpr TextId kNoHelper = dungeon::text(601);

}  // namespace

UnderCityDetailEnter* UnderCityDetailEnter::createEnterUI(UnderCityDetailNetMsg* detail, engine::Point from) {
    return engine::initialised(new UnderCityDetailEnter, &UnderCityDetailEnter::initWith, detail, from);
}

void UnderCityDetailEnter::createUI() {
    UnderCityDetailUI::createUI();
    for (const auto& [name, y] : {std::pair("tgk", 120.0f), std::pair("jl", 70.0f)}) {
        if (engine::Node* canvas = getUENode(name)) {
            canvas->setPositionY(y);
        }
    }
    showAwards(1, true);
    setText("tlsl1", int{detail_->getExpendPower()});
    for (const char* shown : {kStartButton, "tgk"}) {
        setShown(shown, true);
    }
    for (const char* hidden : {"sjjl", "ksfb1", "tgk1"}) {
        setShown(hidden, false);
    }
    setControlsEnabled(true);
    // Clears the helper before the picker can open, so that a picker that goes away without a
    // choice leaves the entry set for no helper.
    cancelHelp();
    if (detail_->getcanHlep() == 1) {
        openSelectFriendUI();
        getSurface()->setVisible(false);
    }
}

void UnderCityDetailEnter::openSelectFriendUI() {
    showChild(UnderCitySelectFriendUI::createUnderCitySelectFriendUI(this));
}

void UnderCityDetailEnter::updateHelpButton(const std::string& name) const {
    // At 0 both texts vanish; with other values the name is shown, underlined in the label's own
    // colour.
    if (detail_->getcanHlep() == 0) {
        setShown(kHelpCaption, false);
        setShown(kHelperName, false);
    } else if (ui::UEPLabel* label = getUELabel(kHelperName)) {
        label->setText(name);
        label->getLabel()->setUnderLine(label->getLabel()->getColor());
    }
}

void UnderCityDetailEnter::cancelHelp() {
    helperId_ = 0;
    updateHelpButton(kNoHelper.text());
}

void UnderCityDetailEnter::friendSelected(SelectFriendData* entry) {
    // A null entry closes this whole window, while an entry with id 0 only means going without a
    // helper.
    if (!entry) {
        setClosed();
        return;
    }
    helperId_ = entry->getId();
    helperId_ == 0 ? cancelHelp() : updateHelpButton(entry->getName());
}

void UnderCityDetailEnter::childRemoved(ui::VLFormBase* child) {
    UnderCityDetailUI::childRemoved(child);
    // The type is tested first, so another child closing does not use up firstOpen_; the first
    // picker to go brings the surface back.
    if (dynamic_cast<UnderCitySelectFriendUI*>(child) && std::exchange(firstOpen_, false)) {
        getSurface()->setVisible(true);
    }
}

void UnderCityDetailEnter::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == kStartButton) {
        zoomIn();
    } else if (name == kHelpCaption || name == kHelperName) {
        openSelectFriendUI();
    } else {
        UnderCityDetailUI::onTouchFromUEComp(name, touched);
    }
}

void UnderCityDetailEnter::setControlsEnabled(bool enabled) const {
    for (const char* name : {kStartButton, kHelpCaption, kHelperName}) {
        setEnabled(name, enabled);
    }
}

void UnderCityDetailEnter::zoomIn() {
    // Locked during the zoom: a second touch would run another scale action and call start()
    // twice.
    setControlsEnabled(false);
    getSurface()->runAction(act::sequence(act::scaleTo(kZoomSeconds, kZoom), act::call([this] { start(); })));
    removeChildByTag(kShadeTag);
    // Over the window too: the screen goes dark as the dungeon is entered.
    engine::Node* shade = WindowShade::layUnder(*this, 0, 0, kShadeTag);
    shade->runAction(act::fadeIn(0.5f));
}

// When the fight does not start after all (a refusal, or resources that must be downloaded first), the screen zooms
// back: zoomed in seven times, its buttons, "close" too, would lie far off the screen.
void UnderCityDetailEnter::undoZoom() {
    removeChildByTag(kShadeTag);
    getSurface()->setScale(1);
    setControlsEnabled(true);
}

void UnderCityDetailEnter::start() {
    if (!checkRes()) {
        undoZoom();
        return;
    }
    setEnabled(kStartButton, true);
    auto* entry = new UnderCityEnterNetMsg(detail_->getId(), detail_->getQuality(), helperId_);
    requestQuietly(entry);
    entryWatch_.watch(entry);
    if (TopMessage* overlay = TopMessage::existing()) {
        overlay->setNetWaiting(UnderCityEnterNetMsg::kResponse, true, this, kEntryTimeOut);
    }
}

void UnderCityDetailEnter::onReceived(NormalNetMsg* message) {
    auto* reply = message->as<UnderCityEnterNetMsg>();
    // Replies of other types are passed over, and so is a success with fee 0, which keeps the zoom
    // and the shade. A success with a fee of, say, 20 goes on: the zoom is undone first, then the
    // fee window opens.
    if (!reply || (reply->succeeded() && reply->getFee() == 0)) {
        return;
    }
    undoZoom();
    if (reply->succeeded()) {
        showChild(UnderCityPowerFeeUI::createUnderCityPowerFeeUI(reply));
    }
}

}  // namespace velora
