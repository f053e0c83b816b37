/*
 * Lists the privileges of the VIP levels, built a piece at a time while the page is drawn. The
 * reply to requestData goes to fillData, which resets the counters and keeps the message; visit
 * then counts frames and calls buildNext until the entries run out, and finish scrolls to the
 * player's level and lets the message go. The first entry is the layout's own node, and the later
 * ones are copies of it stacked by nextPos_.
 */
#include "Classes/shop/vip/VipPrivilege.h"

#include "Classes/app/MainController.h"
#include "Classes/gameui/text/TextShowParse.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/shop/vip/VipText.h"
#include "ui/Layout.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "vip/ui_vip3.gui.xml";
constexpr const char* kEntry = "1";
constexpr int kTextTag = 4095;
constexpr int kWhite = 0xFFFFFF;
constexpr int kFontSize = 21;

void growBy(engine::Node* node, float delta) {
    if (node) {
        node->setContentSize({node->getContentSize().width, node->getContentSize().height + delta});
    }
}

}  // namespace

bool VipPrivilege::init() {
    if (!MenuController::init() || !loadLayout(kLayout)) {
        return false;
    }
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false, -128, true);
    }
    const ui::UEPScrollPan* pane = getUEScrollPan("nk");
    scrollView_ = pane ? pane->getUIScrollView() : nullptr;
    // The layout's entry has no data yet; fillData shows it again when the reply comes.
    setShown(kEntry, false);
    requestData();
    return true;
}

void VipPrivilege::requestData() {
    NewSendHandler::sendNetMsg(new VipPrivilegeDescNetMsg, this, true, true);
}

void VipPrivilege::onReceived(NormalNetMsg* message) {
    if (auto* reply = dynamic_cast<VipPrivilegeDescNetMsg*>(message); reply && reply->succeeded()) {
        fillData(reply);
    }
}

void VipPrivilege::fillData(VipPrivilegeDescNetMsg* reply) {
    template_ = getUEFileNode(kEntry);
    if (ui::UEPFileNode* first = template_.get()) {
        first->setVisible(true);
        nextPos_ = first->getPosition();
    }
    myVipLv_ = MainController::userData->getVipInfo().m_nVipLv;
    focusItem_ = nullptr;
    // Zero starts the building, since visit does nothing while the count is negative.
    frameCount_ = 0;
    shownCount_ = 0;
    descMsg_ = reply;
}

void VipPrivilege::visit() {
    // With ten frames per entry, the first is built on frame 1, the second on frame 11 and the
    // third on frame 21; a list of three is finished on frame 31. At -1 the test stops before the
    // increment, so the count stays there.
    if (frameCount_ >= 0 && ++frameCount_ == shownCount_ * kFramesPerEntry + 1) {
        if (descMsg_ && static_cast<size_t>(shownCount_) < descMsg_->m_vPrivileges.size()) {
            buildNext();
        } else {
            finish();
        }
    }
    MenuController::visit();
}

void VipPrivilege::buildNext() {
    const VipPrivilegeDescNetMsg::Privilege& privilege = descMsg_->m_vPrivileges[static_cast<size_t>(shownCount_)];
    ui::UEPFileNode* entry = shownCount_ == 0 ? template_.get() : nullptr;
    if (shownCount_ > 0 && scrollView_) {
        // Copies carry their index as tag, so a second reply fills the entries already in the view
        // instead of adding more.
        entry = scrollView_->getComponentByTag<ui::UEPFileNode>(shownCount_);
        if (!entry) {
            entry = dynamic_cast<ui::UEPFileNode*>(copyTemplate(kEntry, shownCount_));
            if (entry) {
                entry->setPosition(nextPos_);
                entry->setVisible(true);
                scrollView_->addComponent(entry);
            }
        }
    }
    if (entry) {
        createVipItem(entry, privilege);
        // Taken after createVipItem, which may have made the entry taller: one that starts at 0
        // and grows to 180 puts the next at 180.
        nextPos_.y += entry->getContentSize().height;
        if (privilege.m_nVipLv == myVipLv_) {
            focusItem_ = entry;
        }
    }
    // Counted even when no entry could be had, or visit would never reach the next one or the end.
    ++shownCount_;
}

void VipPrivilege::finish() {
    frameCount_ = -1;
    if (scrollView_) {
        // The bounds are renewed over all the entries before the view moves to one of them. If no
        // entry matched the player's level, the view is not moved.
        scrollView_->resetBounds();
        if (const engine::Node* focus = focusItem_.get()) {
            scrollView_->lookAt(focus->getPositionX(), focus->getPositionY(), false);
        }
    }
    descMsg_ = nullptr;
}

void VipPrivilege::createVipItem(ui::UEPFileNode* entry, const VipPrivilegeDescNetMsg::Privilege& privilege) const {
    const ui::Descendants parts(entry);
    parts.setPicture("vip", viptext::levelPicture(privilege.m_nVipLv));
    vl_uiedit::UEComponent* canvas = parts.getUECanvas("xxk");
    if (!canvas) {
        return;
    }
    auto* text = dynamic_cast<TextShowParse*>(canvas->getChildByTag(kTextTag));
    if (!text) {
        text = TextShowParse::node(static_cast<int>(canvas->getContentSize().width), 0);
        canvas->addChild(text, 0, kTextTag);
    }
    text->clearText();
    text->setFont(kFontSize, "song");
    const std::string separator = viptext::entry("5");
    for (const UnitPrivilegeDesc& description : privilege.m_vDescs) {
        text->parseTxt(description.m_sTitle + separator + description.m_sDesc, kWhite);
    }
    const float height = text->getContentSize().height;
    if (height <= canvas->getContentSize().height) {
        return;
    }
    // Room for the text and 5 more: a text of 250 in a canvas of 200 gives 55. The canvas, the
    // nodes around it and the entry all grow by that same amount, which keeps the margins between
    // them.
    const float delta = height + 5 - canvas->getContentSize().height;
    growBy(canvas, delta);
    growBy(parts.getUENode("nk"), delta);
    growBy(parts.getUENode("root"), delta);
    growBy(entry, delta);
    if (vl_uiedit::UEComponent* line = parts.getUENode("xian")) {
        // The line does not grow with the rest, so it is placed anew, 8 short of the entry's new
        // height.
        line->setPositionY(entry->getContentSize().height - 8);
    }
}

void VipPrivilege::setVisible(bool visible) {
    // Stops a scroll that is still gliding, whether the page is being shown or hidden; the view is
    // null when the layout has no pane.
    if (scrollView_) {
        scrollView_->cancelInertiaMoving(true, false);
    }
    MenuController::setVisible(visible);
}

}  // namespace velora
