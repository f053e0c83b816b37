/*
 * Shows another player's battle mercenary on a page filled from one network reply. Loading the
 * page registers for the reply, refreshing sends a request with the role id, and a successful
 * reply stores the mercenary record and its equipment before everything is drawn again. The
 * figure, the texts and the equipment grid are all drawn from that stored state, so a later reply
 * replaces the whole picture. The attribute popup is opened from the same record.
 */
#include "Classes/mercenaries/OtherRoleMercenaryUI.h"

#include "Classes/items/ItemShow.h"
#include "Classes/mercenaries/MercenaryViews.h"
#include "Classes/mercenaries/records/MercenaryList.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/inspect/OtherRoleMessages.h"
#include "Classes/player/inspect/Turntable.h"
#include "Classes/units/avatars/MercenarySprite.h"
#include "ui/Layout.h"

namespace velora {

namespace {

constexpr const char* kLayout = "chakan/ui_chakan_yb.gui.xml";

}  // namespace

bool OtherRoleMercenaryUI::init(uint32_t roleId) {
    NewSendHandler::listenTo<OtherRoleMercenaryNetMsg>(this);
    return loadPage(kLayout, roleId);
}

void OtherRoleMercenaryUI::refreshUIData() {
    request(new OtherRoleMercenaryNetMsg(roleId_));
}

// Messages of another type and failed replies change nothing, so whatever was shown before stays
// on the page. Both setters run before updateUI, which reads the record and the pack.
void OtherRoleMercenaryUI::onReceived(NormalNetMsg* message) {
    if (const auto* reply = message->as<OtherRoleMercenaryNetMsg>(); reply && reply->succeeded()) {
        setOrMercenaryInfo(reply->getMencenaryInfo());
        setMercenaryPackEquip(reply->getPackEquip());
        updateUI();
    }
}

void OtherRoleMercenaryUI::showFigure() const {
    MercenarySprite* avatar = MercenarySprite::initMercenarySprite(turntable::kFacing);
    // The look is the mercenary's id counted from kFirstShowIndex and then cut to 16 bits.
    avatar->setShow(0, static_cast<uint16_t>(info_->getMencenaryId() + MercenaryBaseInfo::kFirstShowIndex), false, true,
                    100);
    avatar->addWeapon(info_->getMencenaryAnimId());
    avatar->toWait();
    turntable::show(*this, RoleShow::createRoleShowBySprite(avatar, false, false));
}

void OtherRoleMercenaryUI::updateUI() {
    // Without a record there is nothing to draw, and the lines below dereference info_ unchecked.
    if (!info_) {
        return;
    }
    setDataShown(true);
    showFigure();
    const vl::Color rankColor = MercenaryList::getMercenaryColor(info_->getMencenaryLevel());
    setText("xj1", info_->getMencenaryName(), rankColor);
    setText("xj2", info_->getProName(), rankColor);
    setText("rolelevel1", info_->getMencenaryLevel());
    sheet::showPower(*this, info_->getMencenaryPower());
    sheet::showElementIcon(*this, "sxkk1", info_->getMencenaryEleType());
    // Element 0 stands for none and hides "sxkk"; any other value shows it.
    setShown("sxkk", info_->getMencenaryEleType() != 0);
    setText("yssx1", sheet::elementName(info_->getMencenaryEleType()));
    sheet::showHp(*this, info_->getMencenaryCurrHp(), info_->getMencenaryMaxHp());
    sheet::showAttributes(*this, *info_);
    setText("fy1", vl::stringFormat("{0%d}-{1%d}", info_->getMencenaryDefenseMin(), info_->getMencenaryDefenseMax()));
    mercenary::showStars(*this, static_cast<int>(info_->getQualityLV()));

    grid_ = nullptr;  // the old cells go before the new ones come
    grid_ = engine::makeRef<Packsack>(getSurface(), this, this);
    grid_->setEnableDrag(false);
    grid_->setPackData(equipment_, 0);
}

void OtherRoleMercenaryUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "sxxq") {
        // info_ can still be null before the first reply; the popup then gets a null source, which
        // shownAttributes answers with empty attributes.
        addComponent(OtherRoleMercenaryAttrUI::createAttributeDetailUI(sheet::touchedPoint(*touched), info_));
    }
}

void OtherRoleMercenaryUI::didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) {
    if (popup) {
        addComponent(popup);
    }
}

AttributeDetailUI::ShownAttributes OtherRoleMercenaryAttrUI::shownAttributes() const {
    // The cast is unchecked and rests on createAttributeDetailUI, whose parameter admits only an
    // OtherRoleMercenaryInfo as the source.
    auto* info = static_cast<OtherRoleMercenaryInfo*>(attrSource_.get());
    return info ? ShownAttributes{info, info->getMencenaryHpRecovery(), info->getMencenaryPowerRecovery(), 0, false}
                : ShownAttributes{};
}

}  // namespace velora
