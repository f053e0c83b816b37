#pragma once

#include <memory>
#include <set>
#include <vector>

#include "Classes/territory/TerritoryWindow.h"
#include "Classes/territory/records/TerritoryRecords.h"

namespace velora {

class NetMsgTEHelpFriendList;
class TerritoryMessage;
}  // namespace velora
namespace ui {
class RecycledRows;
class UEPToggleButton;
}  // namespace ui
namespace velora {

/// The friends whose manors the player can help. A help counts as soon as it is sent; its reply goes to the hub.
/// Only the friends in view have a row, filled again for each friend that scrolls in.
class TerritoryHelpFriend : public TerritoryWindow {
public:
    TerritoryHelpFriend();
    ~TerritoryHelpFriend() override;
    static TerritoryHelpFriend* create() { return engine::create<TerritoryHelpFriend>(); }
    bool init() override;

    /// The hub belongs to the main screen, of which the panel is a child.
    TerritoryMessage* getTerritoryMsg() const { return hub_; }
    void setTerritoryMsg(TerritoryMessage* hub) { hub_ = hub; }
    void refreshContent(const NetMsgTEHelpFriendList* list);

    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;

private:
    /// A help that waits for the player's confirmation; it names the friend, whose row may be another by then.
    struct Help {
        uint32_t roleId;
    };

    static void drawFriend(const ui::NamedComponents& row, const STerritoryHelpFriend& entry);
    void drawCounter() const;
    void offerHelp(const Help& help);
    void sendHelp(const Help& help);

    TerritoryMessage* hub_ = nullptr;
    std::vector<STerritoryHelpFriend> friends_;
    int helpMax_ = 0;
    int helpCount_ = 0;
    std::unique_ptr<ui::RecycledRows> rows_;
    /// The toggles of all rows made, one group.
    std::vector<engine::Weak<ui::UEPToggleButton>> toggles_;
    /// The entry whose toggle is checked.
    int chosen_ = -1;
    /// The friends helped since the list came, shown so.
    std::set<uint32_t> helped_;
};

}  // namespace velora
