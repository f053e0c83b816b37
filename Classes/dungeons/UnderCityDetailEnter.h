#pragma once

#include "Classes/dungeons/UnderCityDetailUI.h"
#include "Classes/net/requests/UnansweredWatch.h"
#include "Classes/social/friends/SelectFriendListener.h"

namespace velora {

/// Enters a dungeon, alone or with a friend, after zooming into its picture.
class UnderCityDetailEnter : public UnderCityDetailUI, public SelectFriendListener {
public:
    static UnderCityDetailEnter* createEnterUI(UnderCityDetailNetMsg* detail, engine::Point from);

    void friendSelected(SelectFriendData* entry) override;
    void childRemoved(ui::VLFormBase* child) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) override;

private:
    void createUI() override;
    void openSelectFriendUI();
    void updateHelpButton(const std::string& name) const;
    void cancelHelp();
    void setControlsEnabled(bool enabled) const;
    void zoomIn();
    void undoZoom();
    void start();

    /// 0 for none.
    uint32_t helperId_ = 0;
    /// An entry that will have no reply (a reconnect drops it, and the wait with it) zooms back, as a refusal does.
    UnansweredWatch entryWatch_{[this](NormalNetMsg*) { undoZoom(); }};
};

}  // namespace velora
