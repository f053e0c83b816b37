#pragma once

#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {

/// The past seasons of the tournament, from the first: three figures and the players placed in each.
class ArenaRematchRank : public MenuController, public vl::UIScrollViewDelegate {
public:
    static ArenaRematchRank* create() { return engine::create<ArenaRematchRank>(); }
    ArenaRematchRank();

    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    void scrollViewMoveStart(vl::UIScrollView* view) override { updateArrowState(view); }
    void scrollViewMoving(vl::UIScrollView* view) override { updateArrowState(view); }
    void scrollViewMoveComplete(vl::UIScrollView* view) override { updateArrowState(view); }
    void updateArrowState(vl::UIScrollView* view);

private:
    engine::Ref<engine::Node> rowTemplate_;
    void createUI(const ArenaRematchRankNetMsg& ranks);
};

}  // namespace velora
