/*
 * Shows another player's figure, attributes, ranks and worn items on one page. refreshUIData sends
 * a request for the role id, and onReceived stores the parts of a successful reply before updateUI
 * fills the named widgets from them. A touch on a tab starts a slide in two halves: the grid moves
 * off by one screen width, appearDone swaps its pack, and the grid comes back. The tabs stay
 * disabled until the slide is over.
 */
#include "Classes/player/inspect/OtherRolePlayerUI.h"

#include "Classes/app/config/PublicConst.h"
#include "Classes/app/script/LuaCodeExecutor.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/items/ItemShow.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/RoleShow.h"
#include "Classes/player/attributes/RoleSheet.h"
#include "Classes/player/inspect/OtherRolePersonalAttributeUI.h"
#include "Classes/player/inspect/Turntable.h"
#include "Classes/units/avatars/PlayerSprite.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kLayout = "chakan/ui_chakan_rw.gui.xml";
constexpr const char* kEquipmentTab = "uitabview";
constexpr const char* kFashionTab = "uitabview1";
constexpr float kSlideSeconds = 0.2f;

}  // namespace

bool OtherRolePlayerUI::init(uint32_t roleId) {
    NewSendHandler::listenTo<OtherRolePersionNetMsg>(this);
    if (!loadPage(kLayout, roleId)) {
        return false;
    }
    setChecked(kEquipmentTab, true);
    ui::UEPToggleButton::mutexCheckedState(getUEToggleButton(kEquipmentTab), getUEToggleButton(kFashionTab));
    return true;
}

void OtherRolePlayerUI::refreshUIData() {
    request(new OtherRolePersionNetMsg(roleId_));
}

void OtherRolePlayerUI::onReceived(NormalNetMsg* message) {
    // A message of another type or a failed reply changes nothing, so the page keeps what it last
    // showed.
    if (const auto* reply = message->as<OtherRolePersionNetMsg>(); reply && reply->succeeded()) {
        setPersionInfo(reply->getPersionInfo());
        setPersionPackEquip(reply->getPackEquip());
        setPersionFashionEquip(reply->getPackFashionEquip());
        setPersionEquipAnim(reply->getRoleEquipAnim());
        // Comes after the setters because showFigure reads the new looks and showGrid the new
        // equipment pack.
        updateUI();
    }
}

void OtherRolePlayerUI::updateUI() {
    // This method is public and may be called before a reply has brought a record.
    if (!persionInfo_) {
        return;
    }
    const OtherRolePersionInfo& role = *persionInfo_;
    setDataShown(true);
    if (getUECanvas("rw1")) {
        showFigure();
    }
    setText("xj1", role.getRoleName());
    setText("xj2", PublicConst::getInstance()->getRecommendProfession(static_cast<int8_t>(role.getRolePro())));
    setText("rolelevel1", role.getRoleLevel());
    showTitle();
    sheet::showPower(*this, role.getRolePower());
    sheet::showHp(*this, role.getRoleCurrHp(), role.getRoleMaxHp());
    sheet::showAttributes(*this, role);
    sheet::showElementIcon(*this, "sxkk1", role.getRoleEleType());
    // Type 0 means no element, so this widget is hidden then.
    setShown("sxkk", role.getRoleEleType() != 0);
    setText("yssx1", sheet::elementName(role.getRoleEleType()));
    showRanks();
    showGrid();
}

void OtherRolePlayerUI::showFigure() const {
    const OtherRolePersionInfo& role = *persionInfo_;
    PlayerSprite* avatar = PlayerSprite::initPlayerSprite(role.getRolePro(), role.getRoleSex());
    avatar->changePro(role.getRolePro());
    // Each look replaces one part of the avatar; an empty list leaves it as its profession and sex
    // made it.
    for (const auto& look : persionEquipAnim_) {
        avatar->changeEquip(static_cast<int16_t>(look->getEquipPosistion()), look->getEquipAnimId(), true);
    }
    // A mounted player under a resource limit gets zeros in place of the mount's own animation,
    // height and effect. With resLimitedLevel 0 the values from the reply are used, and a player
    // without a mount takes neither branch.
    if (role.getRoleHasHorse() != 0 && PublicConst::getInstance()->resLimitedLevel != 0) {
        avatar->changeHorse(0, 0, 0, false);
    } else if (role.getRoleHasHorse() != 0) {
        avatar->changeHorse(static_cast<uint16_t>(role.getRoleHorseAnim()),
                            static_cast<int16_t>(role.getRoleHorseHeight()), role.getRoleHorseEffect(), false);
    }
    RoleShow* figure = RoleShow::createRoleShowBySprite(avatar, true, false);
    turntable::show(*this, figure);
    figure->changeDir(turntable::kFacing);
}

void OtherRolePlayerUI::showTitle() const {
    ui::UEPLabel* label = getUELabel("xj4");
    if (!label) {
        return;
    }
    // A later refresh finds the node by its tag and refills it, so titles don't pile up on the
    // label.
    auto* text = label->getChildByTag<TextShow>(sheet::kTitleTag);
    if (!text) {
        text = TextShow::node(label->getWidth(), sheet::kTitleBorder);
        label->addChild(text, 0, sheet::kTitleTag);
    }
    sheet::showTitle(*text, persionInfo_->getRoleTitle(), static_cast<int>(label->getLabel()->getFontSize()),
                     vl::TextAnchor::Left);
}

void OtherRolePlayerUI::showRanks() const {
    const OtherRolePersionInfo& role = *persionInfo_;
    if (!role.getRoleCorpName().empty()) {
        sheet::showGuildEmblem(*this, role.getRoleCorpIcon());
    }
    setText("jtmz", role.getRoleCorpName(), vl::COLOR_GREEN);
    setText("jxz1", role.getRoleMilitaryRank());
    if (role.getArenaRankIcon() != 0) {
        sheet::showRankIcon(*this, "jxz3", role.getArenaRankIcon());
    }
    // The name decides here, not the icon number, since an empty name is what marks a player
    // without a rank.
    if (!role.getRolePvpRankName().empty()) {
        sheet::showRankIcon(*this, "jjdj1", role.getRolePvpRankIcon());
    }
    setText("jjdj2", role.getRolePvpRankName());
}

void OtherRolePlayerUI::showGrid() {
    equipPacksack_ = nullptr;  // the old cells go before the new ones come
    equipPacksack_ = engine::makeRef<Packsack>(getSurface(), this, this);
    equipPacksack_->setEnableDrag(false);
    equipPacksack_->setPackData(persionPackEquip_, 0);
    // A new grid starts on the equipment, so the flag and the tab go back with it, even if the
    // fashion was on view before the refresh.
    fashionShown_ = false;
    setChecked(kEquipmentTab, true);
}

void OtherRolePlayerUI::changeBagEffect() {
    engine::Node* grid = getUECanvas("xnk");
    if (!persionInfo_ || !grid) {
        return;
    }
    // With the grid at x = 40 and a screen 960 wide, the target is x = 1000 at the same height.
    const engine::Point away = grid->getPosition() + engine::Point(ui::UEEditDecode::getRealUsedScreenSize().width, 0);
    // Held in a member because appearDone needs the same animation for the way back.
    bagMoveAppear_ =
        engine::Ref<UIAppear>::adopt(UIAppear::createMoveToAnimation(grid, this, away, kSlideSeconds, kSlideSeconds));
    bagMoveAppear_->runAppearAnimation();
    // Keeps a second slide from starting before uiRemoved enables the tabs again.
    enableTabs(false);
}

void OtherRolePlayerUI::appearDone(UIAppear*) {
    // The flag flips before it picks the pack: false becomes true and the fashion goes in, and the
    // next slide brings the equipment back.
    fashionShown_ = !fashionShown_;
    equipPacksack_->setPackData(fashionShown_ ? persionFashionEquip_ : persionPackEquip_, 0);
    bagMoveAppear_->runRemoveAnimation();
}

void OtherRolePlayerUI::enableTabs(bool enable) const {
    setEnabled(kEquipmentTab, enable);
    setEnabled(kFashionTab, enable);
}

void OtherRolePlayerUI::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    if (name == "sxxq") {
        addComponent(
            OtherRolePersonalAttributeUI::createAttributeDetailUI(sheet::touchedPoint(*component), persionInfo_));
    } else if (name == kEquipmentTab || name == kFashionTab) {
        changeBagEffect();
    } else if (name == "xnk1") {
        // The combat form belongs to a script, which gets the role id and not the record held
        // here.
        LuaCodeExecutor::runFunction("CombatRoleDetail.showCombatUIForm", roleId_);
    }
}

void OtherRolePlayerUI::didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) {
    // A touch may come without a popup, and then there is nothing to add.
    if (popup) {
        addComponent(popup);
    }
}

}  // namespace velora
