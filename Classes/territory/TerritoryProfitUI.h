#pragma once

#include <memory>

#include "Classes/territory/TerritoryItemPopUp.h"

namespace ui {
class RecycledRows;
}

namespace velora {

class NetMsgTEChildUIProfit;

/// What a building would yield at its next level.
class TerritoryProfitUI : public TerritoryItemPopUp {
public:
    static TerritoryProfitUI* create() { return engine::create<TerritoryProfitUI>(); }
    bool init() override;

    void refreshContent(const NetMsgTEChildUIProfit* profit);
    std::vector<engine::Point> getItemPositon(size_t count) const;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
};

/// The same for exploration, whose finds stand on a strip that turns pages when they are many.
class ExplorationProfitUI : public TerritoryItemPopUp {
public:
    static ExplorationProfitUI* create() { return engine::create<ExplorationProfitUI>(); }
    ExplorationProfitUI();
    ~ExplorationProfitUI() override;
    bool init() override;

    void refreshContent(const NetMsgTEChildUIProfit* profit);
    /// Empty for more than fit on one page.
    std::vector<engine::Point> getItemPositon(size_t count) const;
    void update(float) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    void showFinds(std::span<const TerritoryLevelUpItem> finds);
    void fillFind(engine::Node& cell, int index);
    void startPaging();

    vl::UIScrollView* strip_ = nullptr;
    /// The finds of a strip that pages, of which only the cells in view are built.
    std::vector<TerritoryLevelUpItem> finds_;
    std::unique_ptr<ui::RecycledRows> cells_;
};

}  // namespace velora
