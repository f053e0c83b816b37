#pragma once

#include <vector>

#include "Classes/arena/records/ArenaRecords.h"
#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {

/// One stage of the finals as a bracket: a row for each match with its two players and, once it has one, the winner
/// with the badge of the stage reached. It lies in the finals window.
class ArenaFinalsFour : public MenuController, public vl::UIScrollViewDelegate {
public:
    /// `stage` is 1 to 4; the players belong to the finals window.
    static ArenaFinalsFour* create(std::vector<_BattleVSList> matches, int stage);
    static ArenaFinalsFour* getInstance();

    explicit ArenaFinalsFour(int stage);
    bool init(const std::vector<_BattleVSList>& matches);

    /// Scrolls that match's row to the top.
    void setCameraToSelf(int matchIndex);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void scrollViewMoveStart(vl::UIScrollView* view) override { updateArrowState(view); }
    void scrollViewMoving(vl::UIScrollView* view) override { updateArrowState(view); }
    void scrollViewMoveComplete(vl::UIScrollView* view) override { updateArrowState(view); }
    void updateArrowState(vl::UIScrollView* view);

private:
    void showPlayer(const ui::NamedComponents& row, int slot, const _FinalList& player);

    int stage_;
    int rowHeight_ = 0;
};

}  // namespace velora
