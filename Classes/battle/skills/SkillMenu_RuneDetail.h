#pragma once

#include "Classes/battle/records/SkillNotifications.h"
#include "Classes/gameui/windows/MenuController.h"

#include <memory>
#include <vector>

#include "platform/engine/base/Ref.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
class UEPToggleButton;
}  // namespace ui

namespace velora {

/// The runes of one skill, of which the player activates one. That closes the window.
class SkillMenu_RuneDetail : public MenuController {
public:
    /// `position` is where it grows from, in GL coordinates.
    static SkillMenu_RuneDetail* create(uint32_t skillId, engine::Point position) {
        return engine::initialised(new SkillMenu_RuneDetail, &SkillMenu_RuneDetail::initSelf, skillId, position);
    }

    SkillMenu_RuneDetail();
    ~SkillMenu_RuneDetail() override;

    void setClosed() override;
    /// The toggle of the row with that number.
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    bool initSelf(uint32_t skillId, engine::Point position);
    void onRunes(NotificationRuneList& notice) { onRefreshList(notice.runes); }
    void onRuneSwitched(NotificationRuneOP& notice);
    void onRefreshList(const SkillRuneListdata* list);
    /// A row for the runes in view, whose toggle joins the others'.
    engine::Node* makeRow(int tag);

    vl::UIScrollView* listView_ = nullptr;
    uint32_t skillId_ = 0;
    /// The runes shown, a row each; the row of a rune in view carries it.
    std::vector<engine::Ref<SkillRuneData>> runes_;
    /// Only the runes in view have rows, reused as the list scrolls.
    std::unique_ptr<ui::RecycledRows> rows_;
    std::vector<ui::UEPToggleButton*> toggles_;
    engine::Size descriptionSize_;
};

/// Runes come in three colours, 0 to 2. The pictures of a colour are 2n + 1 when lit and 2n + 2 when dark.
constexpr int runeColorOf(uint16_t icon) {
    return (icon + 2) % 3;
}

}  // namespace velora
