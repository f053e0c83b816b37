/*
 * Sets up a mount page from its layout and keeps it current from two sources: the badge
 * notifications and the closing of certain other windows. loadPage has to come before
 * initHorseShow, which places the player's figure on the stand node that loadPage creates.
 * Requests leave through the hub with this page passed along, and the redraws read the hub's
 * stored mount data rather than anything kept here.
 */
#include "Classes/mounts/HorseStandPage.h"

#include "Classes/app/MainController.h"
#include "Classes/app/NotificationMsg.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/HorseKit.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "ui/Layout.h"

namespace velora {
namespace {

using namespace horsekit;

constexpr int kFigureTag = 20;

HorseData& store() {
    return *HorseController::getInstance()->getHorseData();
}

}  // namespace

HorseStandPage::~HorseStandPage() {
    ui::UEEditDecode::getInstance()->removeGlobalListener(this);
    stopObservingNotifications(this);
}

bool HorseStandPage::loadPage(const std::string& layout) {
    if (!loadLayout(layout)) {
        return false;
    }
    // Listening globally lets onDestorySurface hear of other windows' surfaces. The destructor
    // takes the page off again, so that the decoder does not go on calling a destroyed page.
    ui::UEEditDecode::getInstance()->addGlobalListener(this);
    setEnabled("totalcontainers", false);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false, -128, true);
    }
    stand_ = SceneBuilderBaseLayer::addStandTo(getUEImageBox("dw"));
    updateCornerInfo(kCornerTypeRiderTrain, MainController::userData->getCornerInfo(kCornerTypeRiderTrain));
    observeNotifications(this, &HorseStandPage::onNotificated);
    return true;
}

void HorseStandPage::send(NormalNetMsg* message) {
    HorseController::getInstance()->getHorseMsg()->sendHorseData(message, true, this);
}

void HorseStandPage::updateUiData() {
    // The stored attributes are brought up to date first, because drawInfo draws what the store
    // then holds.
    store().updateAttData();
    drawInfo(store().getAllData());
}

void HorseStandPage::drawInfo(const _HORSE_DATA& data) {
    drawHorsePower(data.power);
}

void HorseStandPage::drawHorsePower(uint32_t power) {
    drawPower(*this, names_.power, power);
}

void HorseStandPage::initHorseShow() {
    roleShow_ = placePlayerFigure(stand_, kFigureTag);
}

void HorseStandPage::updateCornerInfo(int counter, int) {
    if (isBadgeCounter(counter)) {
        drawBadge(*this, names_.badge, names_.badgeNumber);
    }
}

void HorseStandPage::onNotificated(NotificationCornerInfoUpdated& notification) {
    updateCornerInfo(notification.cornerType, notification.value);
}

void HorseStandPage::updateArrowState(vl::UIScrollView* view) {
    // A list that cannot scroll vertically leaves both arrows as they were.
    if (view && view->isEnableScrollV()) {
        setShown("jt1", view->getEdgeOfTop() > 0);
        setShown("jt2", view->getEdgeOfBottom() > 0);
    }
}

void HorseStandPage::onDestorySurface(ui::UESurfaceNode* surface) {
    if (isLayout(surface, {kBountyLayout, kShopLayout, kTrialLayout})) {
        send(new HorseDataNetMsg);
    }
}

}  // namespace velora
