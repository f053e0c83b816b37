#pragma once

#include <memory>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/social/records/FriendMessages.h"

namespace ui {
class RecycledRows;
}

namespace velora {

/// The list of the players nearby, each of whom opens the action menu. It has no frame of its own.
class NearPlayerUI : public MenuController {
public:
    NearPlayerUI();
    ~NearPlayerUI() override;

    static NearPlayerUI* createNearPlayerUI() { return engine::initialised(new NearPlayerUI, &NearPlayerUI::createUI); }
    bool createUI();

    void update(float seconds) override;
    void childRemoved(ui::VLFormBase* child) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    static constexpr int kNoRow = -1;

    void getNetData() { request(new NearListNetMsg); }
    void createList();
    void fillRow(engine::Node& row, int index) const;
    static void setListItemData(const ui::NamedComponents& row, const NearItemData& player);
    ui::UEPFileNode* getItemNode(int index) const;
    void selectItem(int index);
    void removeSelectEffect();
    void openMenu();
    void updateList();
    void updateButton() const;
    void updateButtonTime(int seconds) const;

    /// Only the rows in view exist: a full list of the players nearby is thousands long.
    std::unique_ptr<ui::RecycledRows> rows_;
    std::vector<NearItemData> players_;
    int selected_ = kNoRow;
    /// The seconds until the list may be refreshed again.
    float refreshTime_ = 0;
};

}  // namespace velora
