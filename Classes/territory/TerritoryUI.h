#pragma once

#include <memory>

#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/territory/TerritoryMessage.h"
#include "Classes/territory/TerritoryWindow.h"
#include "Classes/territory/records/TerritoryRecords.h"

namespace ui {
class RecycledRows;
}

namespace velora {

class TerritoryList;

/// The manor's main screen: its five parts with their countdowns, and the friends whose help can be taken. It asks for
/// everything again when a child screen closes, when the game returns to the foreground and when building ends.
class TerritoryUI : public TerritoryWindow {
public:
    static TerritoryUI* create();
    /// The open screen, or null.
    static TerritoryUI* getInstance();

    TerritoryUI();
    ~TerritoryUI() override;
    bool init() override;
    void update(float) override { drawTime(); }
    void childRemoved(ui::VLFormBase* child) override {
        TerritoryWindow::childRemoved(child);
        sendRequest();
    }
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;

    void sendRequest();
    void reqNetData(engine::Object*) { sendRequest(); }
    void initAllData(const _TERRITORY_UI& manor);
    const _TERRITORY_UI& getTerrData() const { return terrData_; }
    /// Whether help would speed anything up.
    bool hasProducingPlot() const;

    /// Opens the screen of a `TerritoryType`.
    void addChildUi(int index);
    /// The same a second later, by when the manor's data should have come. The buttons rest meanwhile.
    void addChildUi(int index, int);
    bool canOpenChildUI(int type) const;

    void openHelpFriendList(NetMsgTEHelpFriendList* list);
    void playHelpResultAnimation(NetMsgTEHelpFriend* reply);

    TerritoryMessage* getTerrMsg() { return &hub_; }
    /// Null while the building list is closed.
    TerritoryList* getTerrList() const { return buildingList_; }
    void setTerrList(TerritoryList* list);
    bool getCanRequest() const { return canRequest_; }
    void setCanRequest(bool can) { canRequest_ = can; }

private:
    void drawLevel();
    void refreshAcceptHelpList();
    void isShowTimeBox();
    /// Also counts a second off every countdown.
    void drawTime();
    void drawManorTime();
    void drawPlotTime(_TERRITORY_UI_DATA& plot);
    void drawExplorationState(const _TERRITORY_UI_DATA& plot);
    void drawClosedSign(const _TERRITORY_UI_DATA& plot, const char* label, const char* sign);

    void subUIShouldAdded();
    void setButtonsEnabled(bool enabled);
    void offerToTakeHelp(uint32_t roleId);
    void takeHelp(uint32_t roleId);
    static void popUpPlayHelpResult(const NetMsgTEHelpFriend& reply);
    void playHelpResultAniForEach(const STerritoryHelpResult& result);
    std::vector<NormalNetMsg*> askAgainAfterLoss();

    _TERRITORY_UI terrData_;
    TerritoryMessage hub_{*this};
    engine::Weak<TerritoryList> buildingList_;
    /// Only the friends in view who offer help have a row, so that a full frame of them builds a screen of rows.
    std::unique_ptr<ui::RecycledRows> helpRows_;
    /// Set while the manor's own countdown runs, so that its end asks once.
    bool canRequest_ = false;
    int delayedChild_ = 0;
    /// A manor action whose reply was lost has the manor, and the building list and the friends' panel while they are
    /// open, asked again: they show what the server holds.
    ShownWhileOpen shown_{HeldStore::manor, [this] { return askAgainAfterLoss(); }};
};

}  // namespace velora
