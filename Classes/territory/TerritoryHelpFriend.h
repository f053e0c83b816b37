#pragma once

#include <vector>

#include "Classes/territory/TerritoryWindow.h"
#include "Classes/territory/records/TerritoryRecords.h"

namespace velora {

class NetMsgTEHelpFriendList;
class TerritoryMessage;

/// The friends whose manors the player can help. A help counts as soon as it is sent; its reply goes to the hub.
class TerritoryHelpFriend : public TerritoryWindow {
public:
    static TerritoryHelpFriend* create() { return engine::create<TerritoryHelpFriend>(); }
    bool init() override;

    /// The hub belongs to the main screen, of which the panel is a child.
    TerritoryMessage* getTerritoryMsg() const { return hub_; }
    void setTerritoryMsg(TerritoryMessage* hub) { hub_ = hub; }
    void refreshContent(const NetMsgTEHelpFriendList* list);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

private:
    /// A help that waits for the player's confirmation.
    struct Help {
        uint32_t roleId;
        engine::Weak<engine::Node> row;
    };

    static void drawFriend(const ui::NamedComponents& row, const STerritoryHelpFriend& entry);
    void drawCounter() const;
    void offerHelp(const Help& help);
    void sendHelp(const Help& help);

    TerritoryMessage* hub_ = nullptr;
    std::vector<STerritoryHelpFriend> friends_;
    int helpMax_ = 0;
    int helpCount_ = 0;
};

}  // namespace velora
