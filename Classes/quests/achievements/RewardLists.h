#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/quests/records/AchievementMessages.h"
#include "ui/decoder/NamedComponents.h"
#include "ui/lists/RecycledRows.h"

namespace vl {
class UICompoment;
class UIScrollView;
}  // namespace vl

namespace velora {

class AchieveUI;

/// What the two lists of the achievement window, which owns them, have in common. A list is hidden until it is filled.
/// Only the entries in view have a row, tagged with the entry's index: a row that scrolls out is filled again for the
/// entry that comes in, so that a full frame of entries builds a screen of rows.
class RewardList : public engine::Object {
protected:
    RewardList(AchieveUI& window, vl::UIScrollView& view, const char* rowTemplate);

    /// Shows that many entries, each row in view filled by `fillRow`, now and whenever it scrolls in.
    void placeRows(size_t count);
    /// Fills the rows in view again.
    void refillRows() const;
    /// Draws an entry on a row that may have shown another entry of its kind.
    virtual void fillRow(const ui::NamedComponents& row, size_t index) = 0;
    /// Rows are reused only for entries of their kind.
    virtual int kindOf(size_t) const { return 0; }
    /// The entry of the row that holds the component, or none (SIZE_MAX).
    size_t rowOf(const vl::UICompoment* touched) const;

    AchieveUI& window_;
    vl::UIScrollView& view_;

private:
    const char* rowTemplate_;
    std::unique_ptr<ui::RecycledRows> rows_;
};

/// The categories.
class MainRewardList : public RewardList {
public:
    MainRewardList(AchieveUI& window, vl::UIScrollView& view) : RewardList(window, view, "1") {}

    void setListData(std::vector<MainReward> categories) { categories_ = std::move(categories); }
    /// Null if there is none.
    MainReward* findCategory(uint32_t typeId);
    /// Then asks for the achievements of the selected one.
    void createList();
    /// Draws the badges and the selection again.
    void updateList() const;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component);

private:
    void fillRow(const ui::NamedComponents& row, size_t index) override;
    static void drawTitle(const ui::NamedComponents& row, const MainReward& category);
    static void drawIcon(const ui::NamedComponents& row, const MainReward& category);
    bool isSelected(const MainReward& category) const;

    std::vector<MainReward> categories_;
};

/// The achievements of one category.
class SubRewardList : public RewardList, public ItemDetailFunctionSource {
public:
    SubRewardList(AchieveUI& window, vl::UIScrollView& view) : RewardList(window, view, "t1") {}

    void setListData(std::vector<SubReward> achievements) { achievements_ = std::move(achievements); }
    void createList(bool scrollToTop);
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component);

private:
    void fillRow(const ui::NamedComponents& row, size_t index) override;
    /// Rows of claimable, unfinished and claimed achievements differ in more than their texts.
    int kindOf(size_t index) const override;
    static void drawTitle(const ui::NamedComponents& row, const SubReward& achievement);
    static void drawProg(const ui::NamedComponents& row, const SubReward& achievement);
    static void drawItem(const ui::NamedComponents& row, const SubReward& achievement);

    std::vector<SubReward> achievements_;
};

}  // namespace velora
