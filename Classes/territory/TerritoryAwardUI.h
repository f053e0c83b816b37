#pragma once

#include <memory>
#include <vector>

#include "Classes/territory/TerritoryItemPopUp.h"
#include "Classes/territory/records/TerritoryRecords.h"

namespace ui {
class RecycledRows;
}

namespace velora {

class NetMsgTEChildUICollect;
class NetMsgTEClaimExploreAward;

/// What a plot has yielded. It closes at a touch, or by itself after a few seconds.
class TerritoryAwardUI : public TerritoryItemPopUp {
public:
    /// The `full` layout has a second row, for the extra items.
    static TerritoryAwardUI* create(bool full) { return engine::create<TerritoryAwardUI>(full); }
    bool init(bool full);

    void refreshContent(const NetMsgTEChildUICollect* collect);
    std::vector<engine::Point> getItemPositon(size_t count) const;
    void update(float) override;
    void onTouchFromUEComp(const std::string&, vl::UICompoment*) override { setClosed(); }

private:
    void showItems(const char* canvas, const char* slot, std::span<const TerritoryProfitItem> items);

    int secondsToLive_ = 5;
    bool full_ = false;
};

/// What an exploration has brought home, and the quality that it reached among those it could have.
class TerritoryAwardListUI : public TerritoryItemPopUp {
public:
    static TerritoryAwardListUI* create(const NetMsgTEClaimExploreAward* reply);
    TerritoryAwardListUI();
    ~TerritoryAwardListUI() override;
    bool initWithMsg(const NetMsgTEClaimExploreAward* reply);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    void showAwardItem(const NetMsgTEClaimExploreAward& reply);
    void showFirstOf(std::span<const TerritoryProfitItem> items, const char* slot, TextId caption);
    void showAwardList(const NetMsgTEClaimExploreAward& reply);
    void showQuality(const ui::Descendants& row, const STerritoryExploreQualityConfig& entry) const;

    /// The quality table, of which only the rows in view are built, and the quality reached.
    std::vector<STerritoryExploreQualityConfig> qualities_;
    uint8_t reached_ = 0;
    std::unique_ptr<ui::RecycledRows> rows_;
};

}  // namespace velora
