#pragma once

#include <vector>

#include "Classes/battle/records/SkillBookMessages.h"
#include "Classes/battle/records/SkillNotifications.h"
#include "Classes/battle/skills/SkillShowNode.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace vl {
class UIScrollView;
}

namespace velora {

class NotificationCornerInfoUpdated;

/// The hero's skills, with a detail panel that slides in for the selected one, their runes, and a second panel on
/// which the normal attack is chosen. The book comes from the `SkillCookie`.
class SkillMenu_DetailList : public MenuController, public vl::ITouchListener {
public:
    static constexpr int kTag = 103;

    /// `preselectId` is a skill to open, or 0.
    static SkillMenu_DetailList* create(uint32_t preselectId = 0) {
        return engine::initialised(new SkillMenu_DetailList, &SkillMenu_DetailList::initSelf, preselectId);
    }

    /// 0 to 3 are the active skills, and 4 to 7 their rune slots.
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    /// A selected toggle reports no taps, so the window also listens to the toggles themselves.
    void onTouchBegan(vl::UICompoment* source, const vl::TouchEvent*) override;
    void onTouchMoved(vl::UICompoment*, const vl::TouchEvent*) override {}
    void onTouchEnded(vl::UICompoment*, const vl::TouchEvent*) override {}
    using MenuController::onTouchBegan;
    using MenuController::onTouchEnded;
    using MenuController::onTouchMoved;

private:
    static constexpr const char* kDetailPanel = "mzk";
    static constexpr int kDetailTextTag = 23;

    bool initSelf(uint32_t preselectId);

    void onLevelUp(NotificationSkillLevelUp& notice);
    void onReset(NotificationResetSkillList& notice);
    void onList(NotificationSkillList& notice) { onRefreshList(notice.skills); }
    void onRefreshSkillShow(NotificationSkillData& notice);
    void onRefreshDetail(NotificationSkillDetail& notice);
    void onBadge(NotificationCornerInfoUpdated& badge);
    void onPoints(NetMsgGetSkillPoint& reply);
    void onResetPrice(NetMsgGetResetSkillPoint& reply);

    void onRefreshList(const SkillList& list);
    void fillSkillData(SkillData& skill, int place);
    void updateSkillPoint(uint32_t available, uint32_t used);

    /// The slot that shows the skill's rune, or null.
    ui::UEPFileNode* runeSlotOf(const SkillData& skill) const;
    void createRune(const ui::UEPFileNode* slot, SkillData& skill) const;
    void updateRuneCornerSkill(const SkillData& skill) const;
    uint32_t runeBadgeOf(const SkillData& skill) const;
    void openRunes(const engine::Node& button);

    void select(const SkillData* skill);
    /// Asks the book for a skill's detail, which the player waits for under the spinner should the book have to ask
    /// the server.
    void askDetail(uint32_t skillId);
    /// The detail asked for will not come, and the player has been told so: the panel that waited for it goes rather
    /// than stand empty, or show another skill's detail under the skill selected.
    void detailNotCome(NormalNetMsg& request);
    void slideIn();
    void slideOut() { slideTo(outPosition_, false); }
    void slideTo(engine::Point position, bool opens);
    void setSliding(bool sliding);
    vl::UIScrollView* detailView() const;
    void onNewRefreshDetail(const SkillDetailData& detail, const SkillData& skill);
    /// Also shows the button that goes with it.
    std::string showStatus(const SkillDetailData& detail, const SkillData& skill) const;
    void offerLevelUp(bool possible) const;
    void explainNoLevelUp() const;

    // The normal attack: SkillMenuNormalAttack.cpp.
    void onNormalAttacks(NetMsgNormalAttackList& reply);
    /// Whether the touch is used up.
    bool touchNormalAttack(const std::string& name, const engine::Node& component);
    void showNormalAttack();
    void closeNormalAttack();
    void updateNormalAttack() const;
    void fillNormalSkillData();
    void confirmNormalAttack();
    void toggleNormalDetail(const NormalAttackSkillData* attack);
    void clearNormalSkillDetail();
    /// An empty record for an unknown id.
    NormalAttackSkillData getNormalAttackData(uint32_t skillId) const;
    const NormalAttackSkillData* normalAttackAt(int index) const;

    SkillList skills_;
    std::vector<SkillShowNode> skillViews_;
    engine::Ref<SkillDetailData> currentDetail_;
    engine::Ref<SkillData> currentSkill_;
    engine::Ref<NetMsgNormalAttackList> normalAttacks_;

    engine::Node* panel_ = nullptr;
    engine::Point inPosition_;
    engine::Point outPosition_;
    engine::Point normalPosition_;

    uint32_t availablePoints_ = 0;
    uint32_t preselectId_ = 0;
    uint32_t selectedId_ = 0;
    uint32_t selectedNormalId_ = 0;
    uint32_t shownNormalId_ = 0;
    bool pointsSeen_ = false;
    bool sliding_ = false;
    bool detailOpen_ = false;
    bool normalMode_ = false;
    bool normalDetailShown_ = false;
    UnansweredWatch detailWatch_{[this](NormalNetMsg* request) { detailNotCome(*request); }};
};

}  // namespace velora
