#pragma once

#include <string>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/mounts/HorseController.h"
#include "Classes/mounts/records/HorseMessages.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace ui {
class UEPButton;
class UEPCanvas;
class UEPFileNode;
}  // namespace ui

namespace velora {

struct _HORSE_SKIN;

/// A pop-up list of the player's mounts, sliding in from the side: an owned one is chosen, one not owned is shown on
/// the main screen's stand.
class HorseList : public MenuController {
public:
    static HorseList* create();

    HorseList();
    bool init() override;
    void appearDone(UIAppear* appear) override;

    void createListItem();
    void setListItemData(ui::UEPFileNode* entry, const _HORSE_SKIN& skin, const std::string& previousName, int index);
    void drawIcon(ui::UEPCanvas* canvas, const _HORSE_SKIN& skin);

    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void pressMountInUse();

    int selectedIndex_ = -1;
    engine::Weak<ui::UEPButton> pressed_;
    /// The mount chosen before the server has changed it: should that be refused or go unanswered, the list marks the
    /// one in use again, which a touch can then change once more.
    AskedChoice<int> chosen_{[this] { pressMountInUse(); }, true};
    /// A change whose reply is lost may have been made: the mounts are asked again as soon as the link stands, and
    /// the screens show the one that the server holds.
    AskAgainWhenLinked mountsAgain_{
        [] { HorseController::getInstance()->getHorseMsg()->sendHorseData(new HorseDataNetMsg, true); }};
    UnansweredWatch changeLost_{[this](NormalNetMsg* request) { mountsAgain_.lost(request); }};
};

}  // namespace velora
