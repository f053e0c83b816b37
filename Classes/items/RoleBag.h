#pragma once

#include <array>

#include "Classes/items/TwoGridWindow.h"

namespace velora {

class NotificationCornerInfoUpdated;

/// The player's bag beside what the hero wears, with tabs that swap both for the fashion set. It has no frame and no
/// close button: the function menu and the chat put it into theirs.
class RoleBag : public TwoGridWindow {
public:
    static constexpr const char* kLayout = "beibao/ui_beibao.gui.xml";

    /// Null until the server has sent the bags.
    static RoleBag* create(tEPacksackFrom from = kPacksackFromOwnWindow);

    explicit RoleBag(tEPacksackFrom from);
    bool initRoleBag();

    void updateGS(int gearScore) const;
    void updateCornerInfo(int type, int count) const;
    /// Slides the grids out, swaps the set, and slides them back.
    void changeBagEffect();

    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    using TwoGridWindow::didItemShowTouched;
    void didItemShowTouched(Packsack* grid, ItemShow* cell, MenuController* popup) override;
    int dragDropType(Packsack* grid) override;
    void appearDone(UIAppear* appear) override;
    void uiRemoved(UIAppear* appear) override;
    /// `name` is an item's template id; the grid turns to the page of its cell.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

private:
    void addFigure();
    void fillGrids();
    void closeDetails();
    void setTabsEnabled(bool enabled) const;
    void onNotificated(NotificationCornerInfoUpdated& notification);

    tEPacksackFrom from_;
    engine::Ref<UIAppear> switchAnimation_;
    bool showsFashion_ = false;
    /// Of the bag and of the fashion bag.
    std::array<int, 2> savedPages_{};
};

}  // namespace velora
