/*
 * Drives the skill window: it fills the skill and rune slots, slides the detail panel in and out,
 * and sends level-up and reset requests. initSelf subscribes and asks for the data; lists and
 * details then arrive as notifications, while points, the reset price and normal attacks arrive
 * through onReceived. selectedId_ names the skill whose detail is wanted, and currentDetail_ and
 * currentSkill_ hold the last one accepted. normalMode_ lends the same panel to the normal
 * attacks, which changes how details and touches are treated.
 */
#include "Classes/battle/skills/SkillMenu_DetailList.h"

#include <cstdlib>

#include "Classes/app/MainController.h"
#include "Classes/app/media/SoundController.h"
#include "Classes/battle/records/SkillCookie.h"
#include "Classes/battle/skills/SkillMenu_RuneDetail.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/UIUtils.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/player/records/CornerType.h"
#include "Classes/player/records/UserData.h"
#include "Classes/player/records/UserNotifications.h"
#include "platform/engine/actions/Actions.h"
#include "ui/Layout.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

namespace act = engine::act;

constexpr const char* kLayout = "jineng/ui_jineng.gui.xml";
constexpr const char* kSkillToggle = "jnq";
constexpr const char* kRuneButton = "bt1";
constexpr const char* kLevelUp = "jnsj";
constexpr const char* kNoLevelUp = "jnsj1";
constexpr const char* kResetButton = "jnsj2";
constexpr const char* kResetAction = "reset";

constexpr TextId kHeroTooLow{TextTable::SkillUi, 22};
constexpr TextId kAtHighestLevel{TextTable::SkillUi, 23};
constexpr MarkupTextId kNotLearnt{TextTable::SkillUi, 203};
constexpr TextId kResetQuestion{TextTable::SkillUi, 300};
constexpr MarkupTextId kMastered{TextTable::SkillUi, 302};
constexpr MarkupTextId kCoolDown{TextTable::SkillUi, 305};
constexpr MarkupTextId kCost{TextTable::SkillUi, 306};
constexpr MarkupTextId kEffect{TextTable::SkillUi, 307};
constexpr TextId kNoPoints{TextTable::SkillUi, 310};
constexpr TextId kNoRune{TextTable::SkillUi, 400};
constexpr MarkupTextId kLearntAtLevel{TextTable::SkillUi, 401};

constexpr Sound kLevelUpConfirmed{63};
constexpr float kSlideSeconds = 0.2f;
constexpr uint8_t kActiveType = 1;
constexpr int kActiveSlots = 4;

/// The slots of each type of skill, from type 1 on.
struct SlotGroup {
    const char* name;
    // Number of the group's first slot; a skill's place within its type is added to it.
    int first;
};
// Indexed by type minus 1. Types 2 and 3 share one row of names, so the third skill of type 3
// (place 2) lands in slot 5 + 2 = 7, and a fifth skill of type 2 would run into the slots of type
// 3.
constexpr SlotGroup kSlotGroups[] = {{"j{0%d}", 1}, {"bd{0%d}", 1}, {"bd{0%d}", 5}};

std::string runeSlotName(int place) {
    return vl::stringFormat("fw{0%d}", place + 1);
}

// Gives nullptr for a missing component as well as for one that carries no skill, so a touch
// elsewhere can be told from a touch on a skill.
SkillData* skillOn(const engine::Node* component) {
    return component ? dynamic_cast<SkillData*>(component->getUserObject()) : nullptr;
}

std::unique_ptr<vl::UILayerRect> runeFrame(const char* picture, int number) {
    return UIUtils::createLayerRectFromPath(vl::stringFormat(picture, number), vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER);
}

// Whole seconds are written without a decimal: 80 tenths become "8" and 85 become "8.5". A cost of
// 0 leaves the cost line out.
std::string figuresOf(const SkillDetailData& detail) {
    const int tenths = detail.detailValues[1];
    const int cost = detail.detailValues[4];
    const std::string seconds =
        tenths % 10 == 0 ? std::to_string(tenths / 10) : vl::stringFormat("{0%.1f}", tenths / 10.0);
    return kCoolDown.format(OutsideText{seconds}).text() +
           (cost != 0 ? kCost.format(OutsideText{std::to_string(cost)}).text() : "");
}

}  // namespace

bool SkillMenu_DetailList::initSelf(uint32_t preselectId) {
    preselectId_ = preselectId;
    setTag(kTag);
    // The panel is looked up only once the layout has loaded. Without it the window cannot work,
    // so creation fails here and later code uses panel_ unchecked.
    if (!loadLayout(kLayout) || !(panel_ = getUENode(kDetailPanel))) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    if (vl::UICompoment* root = getSurface()->getMainRoot()) {
        root->setEnable(false);
    }
    // The place given by the layout is the open position, so it must be noted before
    // closeNormalAttack moves the panel away. The closed position starts at the window's right
    // edge. In a window 1000 wide, a panel 400 wide gets 300 as its x for normal attacks.
    inPosition_ = panel_->getPosition();
    outPosition_ = {getContentSize().width, inPosition_.y};
    normalPosition_ = {(getContentSize().width - panel_->getContentSize().width) / 2, inPosition_.y};
    setShown(kLevelUp, false);
    setShown(kNoLevelUp, false);
    closeNormalAttack();

    using Self = SkillMenu_DetailList;
    // Subscribed before the requests go out, so that even an immediate answer would be heard.
    observeNotifications(this, &Self::onLevelUp, &Self::onReset, &Self::onList, &Self::onRefreshSkillShow,
                         &Self::onRefreshDetail, &Self::onBadge);
    SkillCookie::askFor(new NetMsgSkillList, this);
    MainController::userData->setCornerInfo(kCornerTypeGetNewSkillRune, 0, true);
    requestQuietly(new NetMsgGetSkillPoint);
    request(new NetMsgNormalAttackList);
    return true;
}

// What the book and the server say.

void SkillMenu_DetailList::onLevelUp(NotificationSkillLevelUp& notice) {
    updateSkillPoint(notice.availablePoints, notice.usedPoints);
    // Besides opening the panel, this asks for the detail again, which the new level has made out
    // of date.
    slideIn();
    playSound(kLevelUpConfirmed);
}

void SkillMenu_DetailList::onReset(NotificationResetSkillList& notice) {
    onRefreshList(notice.skills);
    updateSkillPoint(notice.availablePoints, notice.usedPoints);
    if (detailOpen_) {
        slideIn();
    }
}

void SkillMenu_DetailList::onRefreshSkillShow(NotificationSkillData& notice) {
    if (!notice.skill) {
        return;
    }
    for (const SkillShowNode& view : skillViews_) {
        if (view.isReferTo(*notice.skill)) {
            view.onUpdate(*notice.skill);
        }
    }
    // For a skill that no rune button carries, runeSlotOf gives nullptr and createRune does
    // nothing.
    createRune(runeSlotOf(*notice.skill), *notice.skill);
}

void SkillMenu_DetailList::onRefreshDetail(NotificationSkillDetail& notice) {
    // For skills, a late answer about one that is no longer selected is dropped. In normal mode
    // selectedId_ says nothing about the attack on show, so the id is not compared.
    if (notice.detail && notice.skill && (normalMode_ || notice.detail->skillId == selectedId_)) {
        currentDetail_ = notice.detail;
        currentSkill_ = notice.skill;
        onNewRefreshDetail(*currentDetail_, *currentSkill_);
    }
}

void SkillMenu_DetailList::onBadge(NotificationCornerInfoUpdated& badge) {
    // One badge number belongs to each active slot, counted up from kCornerTypeFirstSkillRune. A
    // change to one of them redraws the slots from the list already held.
    if (badge.cornerType >= kCornerTypeFirstSkillRune && badge.cornerType < kCornerTypeFirstSkillRune + kActiveSlots) {
        onRefreshList(skills_);
    }
}

void SkillMenu_DetailList::onReceived(NormalNetMsg* message) {
    // Failed replies are dropped here, so the handlers below see only successful ones.
    if (message->succeeded()) {
        message->dispatchTo(this, &SkillMenu_DetailList::onPoints, &SkillMenu_DetailList::onResetPrice,
                            &SkillMenu_DetailList::onNormalAttacks);
    }
}

void SkillMenu_DetailList::onPoints(NetMsgGetSkillPoint& reply) {
    updateSkillPoint(reply.availablePoints, reply.usedPoints);
    // showStatus bases the level-up button on availablePoints_, so a detail drawn before the first
    // points reply is drawn once more. The flag is set even when there is no detail yet, as a
    // later one will find the points in place.
    if (!std::exchange(pointsSeen_, true) && currentDetail_) {
        onNewRefreshDetail(*currentDetail_, *currentSkill_);
    }
    if (detailOpen_) {
        slideIn();
    }
}

// A reset takes two exchanges: the button asks for the price, this reply puts the price in a
// question, and messageAction sends the actual reset only if the answer is kResetAction.
void SkillMenu_DetailList::onResetPrice(NetMsgGetResetSkillPoint& reply) {
    confirm(kResetQuestion.format(Money{reply.resetCost}), kResetAction, "cancel");
}

void SkillMenu_DetailList::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kResetAction) {
        SkillCookie::askFor(new NetMsgResetSkillPoint, this);
    }
}

// The slots.

void SkillMenu_DetailList::onRefreshList(const SkillList& list) {
    // An empty list leaves the present slots as they are.
    if (list.empty()) {
        return;
    }
    skills_ = list;
    skillViews_.clear();
    // Skills are placed type by type, each type counting from place 0 in list order. Types outside
    // the table, such as kNormalAttackType, get no slot.
    for (int type = 1; type <= std::ssize(kSlotGroups); ++type) {
        int place = 0;
        for (SkillData* skill : skills_) {
            if (skill->getType() == type) {
                fillSkillData(*skill, place++);
            }
        }
    }
    std::vector<engine::Node*> toggles;
    for (const SkillShowNode& view : skillViews_) {
        // The toggle is used unchecked, here and in setSliding, because fillSkillData turns away
        // slots that have no kSkillToggle.
        view.getToggBtn()->addTouchListener(this);
        toggles.push_back(view.getToggBtn());
    }
    ui::UEPToggleButton::mutexCheckedState(toggles);
}

// The skill's type must be 1 to 3, as it indexes kSlotGroups directly; onRefreshList passes no
// others.
void SkillMenu_DetailList::fillSkillData(SkillData& skill, int place) {
    const SlotGroup& group = kSlotGroups[skill.getType() - 1];
    ui::UEPFileNode* slot = getUEFileNode(vl::stringFormat(group.name, group.first + place));
    if (!slot || !slot->getUEToggleButton(kSkillToggle)) {
        return;
    }
    // Only active skills have a rune slot, and it shares their place: the skill at place 2 has its
    // rune in "fw3".
    if (skill.getType() == kActiveType) {
        createRune(getUEFileNode(runeSlotName(place)), skill);
    }
    slot->setAnchorPoint({0, 0});
    // Must precede emplace_back: the size before adding is the index that the new view will have.
    slot->setTag(static_cast<int>(skillViews_.size()));
    skillViews_.emplace_back(*slot).onUpdate(skill);
    // Opens the panel for the skill the window was created with, as if the player had touched it.
    if (skill.getSkillId() == preselectId_) {
        MainController::userData->setCurSkillId(preselectId_);
        slot->setChecked(kSkillToggle, true);
        selectedId_ = preselectId_;
        slideIn();
    }
}

void SkillMenu_DetailList::updateSkillPoint(uint32_t available, uint32_t used) {
    availablePoints_ = available;
    MainController::userData->setCurSkillPoint(available);
    MainController::userData->setUsedSkillPoint(used);
    setText("dn2", used);
    setText("dn4", available);
    // Having no points is enough to withdraw the button, but having some is not enough to offer
    // it: that also depends on the skill, so it is left to showStatus.
    if (available == 0) {
        offerLevelUp(false);
    }
    // Posted last, so that listeners already find the new totals in userData.
    NotificationSkillLearnInfoUpdated::create()->post();
}

// The name is a number: 0 to 3 mean the active skills and 4 to 7 their runes. So "2" gives the
// toggle in the third skill slot and "5" the button in "fw2". Text that is no number counts as 0.
engine::Node* SkillMenu_DetailList::getPlayerHelpNode(const std::string& name) {
    const int index = std::atoi(name.c_str());
    const bool isSkill = index < kActiveSlots;
    const ui::UEPFileNode* slot =
        getUEFileNode(isSkill ? vl::stringFormat(kSlotGroups[0].name, index + 1) : runeSlotName(index - kActiveSlots));
    return slot ? slot->getUENode(isSkill ? kSkillToggle : kRuneButton) : nullptr;
}

// The runes.

ui::UEPFileNode* SkillMenu_DetailList::runeSlotOf(const SkillData& skill) const {
    for (int place = 0; place < kActiveSlots; ++place) {
        ui::UEPFileNode* slot = getUEFileNode(runeSlotName(place));
        const SkillData* shown = slot ? skillOn(slot->getUENode(kRuneButton)) : nullptr;
        // Compared by id, since the same skill may arrive as a different object.
        if (shown && shown->getSkillId() == skill.getSkillId()) {
            return slot;
        }
    }
    return nullptr;
}

void SkillMenu_DetailList::createRune(const ui::UEPFileNode* slot, SkillData& skill) const {
    constexpr const char* kResting = "big_picture/jn/jnx_{0%d}.png";
    constexpr const char* kPressed = "big_picture/jn/jnd_{0%d}.png";
    constexpr int kEmptyPicture = 2;
    ui::UEPButton* button = slot ? slot->getUEButton(kRuneButton) : nullptr;
    if (!button) {
        return;
    }
    // Has to be set before updateRuneCornerSkill at the end, which finds the slot through the
    // skill that its button carries.
    button->setUserObject(&skill);
    const bool hasRune = skill.getRuneIcon() != 0;
    // Runes use the odd pictures, two apart by colour: colour 0 gives 1 and colour 2 gives 5.
    // Number 2 is thus free for the empty slot, which shows its resting picture when pressed too.
    const int picture = hasRune ? runeColorOf(skill.getRuneIcon()) * 2 + 1 : kEmptyPicture;
    button->setLayerRect(runeFrame(kResting, picture));
    button->setlayerDown(runeFrame(hasRune ? kPressed : kResting, picture));
    slot->setText("zt", hasRune ? skill.getRuneName() : kNoRune.text(),
                  hasRune ? vl::Color{1, 0.8f, 0, 1} : UtilExt::kTextRed);
    updateRuneCornerSkill(skill);
}

// The offset is the position in the whole list, so the third entry gives the first badge plus 2.
// It can pass the last active slot, which is why openRunes checks the range before clearing a
// badge.
uint32_t SkillMenu_DetailList::runeBadgeOf(const SkillData& skill) const {
    const auto found = std::ranges::find_if(skills_, [&](const SkillData* listed) {
        return listed->getType() == kActiveType && listed->getSkillId() == skill.getSkillId();
    });
    return kCornerTypeFirstSkillRune + (found == skills_.end() ? 0 : static_cast<int>(found - skills_.begin()));
}

void SkillMenu_DetailList::updateRuneCornerSkill(const SkillData& skill) const {
    if (const ui::UEPFileNode* slot = runeSlotOf(skill)) {
        slot->setShown("jb", MainController::userData->getCornerInfo(runeBadgeOf(skill)) >= 1);
    }
}

void SkillMenu_DetailList::openRunes(const engine::Node& button) {
    // Held by a Ref, so the skill outlives the calls below even if one of them gives the button
    // another skill.
    const engine::Ref<SkillData> skill = skillOn(&button);
    if (!skill) {
        return;
    }
    SkillCookie::request(new NetMsgSkillRuneOpened(skill->getSkillId()));
    if (auto* runes = SkillMenu_RuneDetail::create(skill->getSkillId(), button.convertToWorldSpace({}))) {
        addComponent(runes);
    }
    if (const uint32_t badge = runeBadgeOf(*skill); badge < kCornerTypeFirstSkillRune + kActiveSlots) {
        MainController::userData->setCornerInfo(badge, 0, true);
        updateRuneCornerSkill(*skill);
    }
}

// The detail panel.

void SkillMenu_DetailList::select(const SkillData* skill) {
    // Touches during a slide are ignored, so a movement is not turned round halfway.
    if (sliding_) {
        return;
    }
    // Touching the open skill again closes the panel, and so does a touch that carries no skill.
    // Touching another skill while the panel is open keeps it in place and asks for the new
    // detail.
    if (!skill || (skill->getSkillId() == selectedId_ && detailOpen_)) {
        slideOut();
    } else {
        selectedId_ = skill->getSkillId();
        slideIn();
    }
}

void SkillMenu_DetailList::slideIn() {
    askDetail(selectedId_);
    slideTo(inPosition_, true);
}

void SkillMenu_DetailList::askDetail(uint32_t skillId) {
    SkillCookie::askFor(new NetMsgSkillDetail(skillId), &detailWatch_);
}

// Closes a panel that would otherwise stay open with nothing to show for the requested id.
// Requests of other kinds, and those for a skill or attack no longer on show, change nothing. If
// the selected skill's detail is already held, the panel stays open with it. sliding_ counts as
// open because detailOpen_ turns true only when the slide ends.
void SkillMenu_DetailList::detailNotCome(NormalNetMsg& request) {
    const auto* asked = request.as<NetMsgSkillDetail>();
    if (!asked) {
        return;
    }
    if (normalMode_) {
        if (normalDetailShown_ && asked->skillId == shownNormalId_) {
            clearNormalSkillDetail();
            panel_->setVisible(false);
        }
    } else if (asked->skillId == selectedId_ && (detailOpen_ || sliding_) &&
               !(currentDetail_ && currentDetail_->skillId == selectedId_)) {
        slideOut();
    }
}

void SkillMenu_DetailList::slideTo(engine::Point position, bool opens) {
    setSliding(true);
    // Drops a slide still under way together with its closing call, so that only the newest slide
    // decides detailOpen_.
    panel_->stopAllActions();
    // detailOpen_ changes when the movement is over, not when it starts. The weak reference covers
    // a window that is gone before the call runs.
    panel_->runAction(act::sequence(act::moveTo(kSlideSeconds, position), act::call([self = engine::Weak(this), opens] {
                                        if (self) {
                                            self->detailOpen_ = opens;
                                            self->setSliding(false);
                                        }
                                    })));
}

void SkillMenu_DetailList::setSliding(bool sliding) {
    sliding_ = sliding;
    setIsWaitInit(sliding);
    for (const SkillShowNode& view : skillViews_) {
        view.getToggBtn()->setEnable(!sliding);
    }
}

vl::UIScrollView* SkillMenu_DetailList::detailView() const {
    const auto* pane = find<vl_uiedit::UEScrollPan>("ms1");
    return pane ? pane->getUIScrollView() : nullptr;
}

void SkillMenu_DetailList::onNewRefreshDetail(const SkillDetailData& detail, const SkillData& skill) {
    vl::UIScrollView* view = detailView();
    if (!view) {
        return;
    }
    // showStatus does more than supply text: it also switches the level-up buttons, so each redraw
    // of the detail brings them up to date.
    std::string markup = "<f color = \"ffffffff\" size = 24>" + detail.name + "</f><br/>" + showStatus(detail, skill);
    // Cool-down and cost are shown for active skills and normal attacks, not for the other types.
    if (skill.getType() == kActiveType || normalMode_) {
        markup += figuresOf(detail);
    }
    TextShow* text = TextShow::node(view->getWidth());
    text->setUntrustedText("<f>" + markup + kEffect.text() + detail.description + "</f>");
    text->setTag(kDetailTextTag);
    // The old text has to go before the new one is added, because both carry the same tag.
    view->removeComponentByTag(kDetailTextTag);
    view->addComponent(text);
    view->lookAt(0, 0, true);
}

// The tests run from the strongest reason down. The highest level comes first and holds for normal
// attacks too, which otherwise get no status and leave the buttons alone. An unlearnt skill that
// needs hero level 15 gets no offer at hero level 10 and names the 15 instead.
std::string SkillMenu_DetailList::showStatus(const SkillDetailData& detail, const SkillData& skill) const {
    if (skill.getLv() >= skill.getMaxLv()) {
        offerLevelUp(false);
        return kMastered.text();
    }
    if (normalMode_) {
        return {};
    }
    if (skill.getLv() == 0 && heroLevel() < detail.nextRoleLevel) {
        offerLevelUp(false);
        return kLearntAtLevel.format(detail.nextRoleLevel).text();
    }
    offerLevelUp(availablePoints_ > 0);
    return skill.getLv() == 0 ? kNotLearnt.text() : "";
}

// One button always replaces the other; both are hidden only until the first call after initSelf.
// The kNoLevelUp button still takes touches, which explainNoLevelUp answers.
void SkillMenu_DetailList::offerLevelUp(bool possible) const {
    setShown(kLevelUp, possible);
    setShown(kNoLevelUp, !possible);
}

// Gives only the first reason that applies, so a hero who is too low and also lacks points hears
// about the level. currentDetail_ needs no check of its own, because onRefreshDetail sets it
// together with currentSkill_.
void SkillMenu_DetailList::explainNoLevelUp() const {
    if (!currentSkill_) {
        return;
    }
    if (currentSkill_->getLv() == currentSkill_->getMaxLv()) {
        warn(kAtHighestLevel);
    } else if (heroLevel() < currentDetail_->nextRoleLevel) {
        warn(kHeroTooLow);
    } else if (availablePoints_ == 0) {
        warn(kNoPoints);
    }
}

// Touches.

void SkillMenu_DetailList::onTouchBegan(vl::UICompoment* source, const vl::TouchEvent*) {
    if (!normalMode_) {
        onTouchFromUEComp(kSkillToggle, source);
    } else if (normalDetailShown_ && !skillOn(source)) {
        onTouchFromUEComp("an1", source);
    }
}

void SkillMenu_DetailList::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    // Normal attacks get the first look, and a touch that closed their detail must not trigger
    // anything else.
    if (touchNormalAttack(name, *component)) {
        return;
    }
    // These two names close the panel only when it is fully open and at rest, so they cannot
    // interrupt a slide.
    if ((name == "mk2" || name == "mk3") && detailOpen_ && !sliding_) {
        slideOut();
    } else if (name == kRuneButton) {
        openRunes(*component);
    } else if (name == kSkillToggle) {
        select(skillOn(component));
    } else if (name == kLevelUp) {
        SkillCookie::request(new NetMsgSkillLvup(selectedId_), this);
    } else if (name == kNoLevelUp) {
        explainNoLevelUp();
    } else if (name == kResetButton) {
        request(new NetMsgGetResetSkillPoint);
    }
}

}  // namespace velora
