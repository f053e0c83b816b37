#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/items/Packsack.h"
#include "Classes/items/SortDial.h"

namespace velora {

/// A window with the player's bag and a second grid, between which items are dragged, and a button that sorts.
class TwoGridWindow : public MenuController, public PacksackDelegate, public PacksackCommonDataSource {
public:
    void update(float seconds) override { sortDial_.update(bagGrid_ ? bagGrid_->getPackData() : nullptr, seconds); }
    void onStartDragDropFromUEComp(vl::UICompoment*) override;
    void onStopDragDropFromUEComp(vl::UICompoment* target, vl::UICompoment* dragged) override;
    using PacksackDelegate::didItemShowTouched;
    void didItemShowTouched(Packsack*, ItemShow*, MenuController* popup) override;

protected:
    static constexpr const char* kSortButton = "zl";

    /// Once the layout is there. The grids are still empty.
    void createGrids();
    bool canSort() const { return SortDial::isReady(bagGrid_->getPackData()); }

    engine::Ref<Packsack> bagGrid_;
    engine::Ref<Packsack> otherGrid_;

private:
    SortDial sortDial_;
};

}  // namespace velora
