#pragma once

#include <string>
#include <vector>

#include "Classes/items/ItemDetailFunctionSource.h"
#include "Classes/quests/records/AchievementMessages.h"
#include "ui/decoder/NamedComponents.h"

namespace vl {
class UICompoment;
class UIScrollView;
}  // namespace vl

namespace velora {

class AchieveUI;

/// What the two lists of the achievement window, which owns them, have in common. A list is hidden until it is filled.
class RewardList : public engine::Object {
protected:
    RewardList(AchieveUI& window, vl::UIScrollView& view, const char* rowTemplate);

    /// Replaces the rows by that many empty ones.
    void placeRows(size_t count);
    ui::Descendants row(size_t index) const;
    static size_t rowOf(const vl::UICompoment* touched);

    AchieveUI& window_;
    vl::UIScrollView& view_;

private:
    const char* rowTemplate_;
    int rowCount_ = 0;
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
    static void drawTitle(const ui::NamedComponents& row, const SubReward& achievement);
    static void drawProg(const ui::NamedComponents& row, const SubReward& achievement);
    static void drawItem(const ui::NamedComponents& row, const SubReward& achievement);

    std::vector<SubReward> achievements_;
};

}  // namespace velora
