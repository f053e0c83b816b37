#pragma once

#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/ui/UIScrollView.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// The past seasons of the tournament, from the first: three figures and the players placed in each.
class ArenaRematchRank : public MenuController {
public:
    static ArenaRematchRank* create() { return engine::create<ArenaRematchRank>(); }
    ArenaRematchRank();
    ~ArenaRematchRank() override;

    bool init() override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    /// Called as the list moves.
    void updateArrowState(vl::UIScrollView* view);

private:
    engine::Ref<engine::Node> rowTemplate_;
    engine::Ref<ArenaRematchRankNetMsg> ranks_;
    std::unique_ptr<ui::RecycledRows> rows_;
    void createUI(ArenaRematchRankNetMsg& ranks);
    void fillRow(const ui::NamedComponents& cells, int row) const;
};

}  // namespace velora
