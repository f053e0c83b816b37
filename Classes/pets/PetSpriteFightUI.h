#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "velorasoft/ui/UIScrollView.h"

namespace ui {
class UIScrollViewExt;
}

namespace velora {

class PetCardDetailNetMsg;
class PetCardListMsg;
struct PetCardListItem;

/// The pet altar: the player's cards in a carousel that snaps to whole cards, the selected card drawn large over it,
/// and its panel of details and actions (lock, altar, calling out, feeding, skills, evolving). The pet-card manager
/// keeps one, so its list and views live across visits. The panel is in PetSpriteFightPanel.cpp.
class PetSpriteFightUI : public MenuController, public vl::UIScrollViewDelegate {
public:
    static PetSpriteFightUI* create();
    ~PetSpriteFightUI() override;

    bool init() override;
    void onEnter() override;
    /// Builds one more card view each frame.
    void visit() override;
    engine::Node* getPlayerHelpNode(const std::string& templateId) override;
    void childRemoved(ui::VLFormBase* form) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* component, ui::ActionEvent* event) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;

    bool scrollViewCanMoveStart(vl::UIScrollView* view, float dx, float dy) override;
    void scrollViewMoveStart(vl::UIScrollView* view) override;
    void scrollViewMoving(vl::UIScrollView* view) override;
    void scrollViewMoveComplete(vl::UIScrollView* view) override;
    void scrollViewMoveNull(vl::UIScrollView* view) override;

    void fillListData(NormalNetMsg* message);
    void removeforParentCardUI();
    void releaseCardUI();
    void changeSelectByIndex(unsigned index);
    void changeSelectByID(unsigned long long id);
    void CompleteFadeInEnd();
    void changeDetailFadeInEnd();
    void FadeInEnd() {}
    void goToPage(engine::Node*) {}

    // The panel.
    void fillDetailData(NormalNetMsg* message);
    void updateLockButton();
    void updateFightBtn(NormalNetMsg* message);
    /// The toggles follow the selected card.
    void updateAltarBtn(int altarFlag);

    int getSelectedIndex() const { return selectedIndex_; }
    /// The detail of the card that is shown, once it has come.
    PetCardDetailNetMsg* getSelectedDetail() const { return cachedDetail(); }
    uint64_t getSelectedCardId() const { return selectedCardId_; }

private:
    void loadListUICard(int count);
    void startFadeOutAnim(ui::UEPFileNode* view);
    void changeDetail();
    void fadeSelectedView(void (PetSpriteFightUI::*then)());
    /// Shows the detail card again, fading it in, with every view at full opacity.
    void fadeDetailIn();
    ui::UEPFileNode* viewAt(int index) const;
    PetCardListItem* selectedCard() const;
    /// The cached detail of the selected card.
    PetCardDetailNetMsg* cachedDetail() const;
    void showLockButtons(bool shown, bool locked) const;
    void fileDetail(PetCardDetailNetMsg* detail);
    void onCardFlag(uint64_t cardId, uint8_t value, bool lock);
    void onPanelTouch(const std::string& name);
    std::vector<NormalNetMsg*> askListAgain();

    ui::UEPFileNode* detailCard_ = nullptr;
    engine::Ref<PetCardListMsg> list_;
    std::vector<engine::Ref<ui::UEPFileNode>> cardViews_;
    std::map<uint64_t, engine::Ref<PetCardDetailNetMsg>> detailCache_;
    int selectedIndex_ = -1;
    int fightIndex_ = -1;
    bool scrolling_ = false;
    engine::Weak<ui::UIScrollViewExt> scrollView_;
    uint64_t selectedCardId_ = 0;
    /// A lost draw, raise or melt asks the list again while it is shown.
    ShownWhileOpen shown_{HeldStore::pets, [this] { return askListAgain(); }};
    float pageScale_ = 1;
    int loadedCount_ = 0;
    engine::Point nextPosition_;
};

}  // namespace velora
