#pragma once

#include "Classes/territory/TerritoryItemPopUp.h"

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
    bool initWithMsg(const NetMsgTEClaimExploreAward* reply);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;

private:
    void showAwardItem(const NetMsgTEClaimExploreAward& reply);
    void showFirstOf(std::span<const TerritoryProfitItem> items, const char* slot, TextId caption);
    void showAwardList(const NetMsgTEClaimExploreAward& reply);
};

}  // namespace velora
