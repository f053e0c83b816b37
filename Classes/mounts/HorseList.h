#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/mounts/records/HorseRecords.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace ui {
class RecycledRows;
class UEPButton;
class UEPCanvas;
class UEPFileNode;
}  // namespace ui

namespace velora {

/// A pop-up list of the player's mounts, sliding in from the side: an owned one is chosen, one not owned is shown on
/// the main screen's stand. Only the entries in view are built, and filled again for those that scroll in, from the
/// mounts as they were when the list opened.
class HorseList : public MenuController {
public:
    static HorseList* create();

    HorseList();
    ~HorseList() override;
    bool init() override;
    void appearDone(UIAppear* appear) override;

    void createListItem();
    void setListItemData(ui::UEPFileNode* entry, const _HORSE_SKIN& skin, const std::string& previousName, int index);
    void drawIcon(ui::UEPCanvas* canvas, const _HORSE_SKIN& skin);

    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

    /// The entry of that index, while it is in view.
    ui::UEPFileNode* getEntry(int index) const;

private:
    void pressMountInUse();
    /// Shows pressed the button of the selected entry alone, among the entries in view.
    void showPressed() const;

    /// The entry shown pressed, which the player chose last or which is in use.
    int selectedIndex_ = -1;
    std::vector<_HORSE_SKIN> skins_;
    /// The template of the entries, kept out of the list, whose look an entry takes back where a mount leaves the
    /// layout's.
    engine::Ref<ui::UEPFileNode> model_;
    std::unique_ptr<ui::RecycledRows> rows_;
    /// The mount chosen before the server has changed it: should that be refused or go unanswered, the list marks the
    /// one in use again, which a touch can then change once more. A change whose reply is lost may have been made: the
    /// door asks the mounts again (`AskedAgainOnLoss`), and the screens show the one that the server holds.
    AskedChoice<int> chosen_{[this] { pressMountInUse(); }, true};
};

}  // namespace velora
