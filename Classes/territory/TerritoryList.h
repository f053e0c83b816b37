#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Classes/territory/TerritoryWindow.h"
#include "Classes/territory/records/TerritoryRecords.h"

namespace ui {
class RecycledRows;
}

namespace velora {

class NetMsgTEChildUIProfit;

/// The manor's buildings and their upgrades. It stays hidden until its first rows have come.
class TerritoryList : public TerritoryWindow {
public:
    /// Also asks for the list, and registers with the main screen.
    static TerritoryList* create();
    TerritoryList();
    ~TerritoryList() override;
    static void sendRequest();
    bool init() override;

    void setListData(const std::vector<_TERRITORY_LIST>& buildings);
    void createList();
    void updateList();

    void update(float) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    /// `name` is the position of a row, whose button the tutorial points at.
    engine::Node* getPlayerHelpNode(const std::string& name) override;

private:
    /// Null if there is none.
    engine::Node* rowAt(int position) const;
    const _TERRITORY_LIST* buildingAt(int position) const;

    void drawPurse() const;
    void drawRow(const ui::NamedComponents& row, const _TERRITORY_LIST& building);
    void drawUpgradeControls(const ui::NamedComponents& row, const _TERRITORY_LIST& building) const;
    static void drawStateText(const ui::NamedComponents& row, const _TERRITORY_LIST& building);

    void offerToFinish(int position);
    void finishChosenUpgrade();
    void previewProfit(const _TERRITORY_LIST& building);
    void showProfit(const NetMsgTEChildUIProfit& profit);

    std::vector<_TERRITORY_LIST> buildings_;
    bool anyUpgrading_ = false;
    int chosenPosition_ = 0;
    /// Only the buildings in view have rows, reused as the list scrolls.
    std::unique_ptr<ui::RecycledRows> rows_;
    /// Which of the panels that a building may leave alone the template shows.
    std::map<std::string, bool> templateShows_;
};

}  // namespace velora
