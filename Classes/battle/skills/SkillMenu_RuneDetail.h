#pragma once

#include "Classes/battle/records/SkillNotifications.h"
#include "Classes/gameui/windows/MenuController.h"

namespace vl {
class UIScrollView;
}

namespace velora {

/// The runes of one skill, of which the player activates one. That closes the window.
class SkillMenu_RuneDetail : public MenuController {
public:
    /// `position` is where it grows from, in GL coordinates.
    static SkillMenu_RuneDetail* create(uint32_t skillId, engine::Point position) {
        return engine::initialised(new SkillMenu_RuneDetail, &SkillMenu_RuneDetail::initSelf, skillId, position);
    }

    void setClosed() override;
    /// The toggle of the row with that number.
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    bool initSelf(uint32_t skillId, engine::Point position);
    void onRunes(NotificationRuneList& notice) { onRefreshList(notice.runes); }
    void onRuneSwitched(NotificationRuneOP& notice);
    void onRefreshList(const SkillRuneListdata* list);
    /// Made when it is first asked for.
    engine::Node* rowAt(int index) const;

    vl::UIScrollView* listView_ = nullptr;
    uint32_t skillId_ = 0;
};

/// Runes come in three colours, 0 to 2. The pictures of a colour are 2n + 1 when lit and 2n + 2 when dark.
constexpr int runeColorOf(uint16_t icon) {
    return (icon + 2) % 3;
}

}  // namespace velora
