#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIScrollView.h"

namespace ui {
class UIScrollViewExt;
}

namespace velora {

class PetCardDetailNetMsg;
class PetCardListMsg;
struct PetCardInfo;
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
    /// Keeps views for the cards near the page in view, making at most one new view a frame.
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
    /// The view that shows the card at a list position, null while none does.
    ui::UEPFileNode* getCardView(int index) const { return viewAt(index); }

private:
    /// Gives the cards near the page in view, the selected one and the first few their views, taking views back from
    /// cards that went out of reach; at most `count` views are copied anew, beside those of the page and the selection.
    void loadListUICard(int count);
    /// Shows the card at a list position in a view: the one it has, a spare one or, when `copy` allows, a new copy.
    ui::UEPFileNode* bindView(int index, bool copy);
    /// Takes the view of a card out of the carousel and keeps it for another card.
    void unbindView(int index);
    /// Where the view of the card at a list position stands in the carousel.
    engine::Point placeOf(int index) const;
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
    /// The figures of a card that its list record holds, as its detail has them too: level and element.
    void showListedFigures(const PetCardInfo& card);
    /// The panel of a card whose detail is not here yet.
    void showWhileTheDetailComes(const PetCardListItem& card);
    /// Nothing in the panel acts on a card: feed, skills and evolve hide, and the toggles and the element's question
    /// take no touch. So it stands while a card's detail comes and while the row turns, its large card hidden; the
    /// detail, drawn beside the large card, gives them back.
    void holdActions();
    /// The panel acts again on the selected card, now beside its large card: at once when its detail is here, else
    /// once it comes.
    void resumeActions();
    bool largeCardShown() const;
    /// Closes up the row of feed, skills and evolve over those that are hidden.
    void layActions();
    /// Shows or hides the large card. At rest, with it shown, the cards before the selected one show only their
    /// ground: the row's start leaves no more than the edge of the one before, where its texts would stand cut and its
    /// marks beside the large card as though they were its own. That edge still shows a card there and takes a tap.
    void showDetailCard(bool shown);
    /// Whether the row shows no more than the edge of the card at this position.
    bool edgeOnly(int index) const;
    /// Shows or fades the texts and marks on a card's ground.
    static void showCardBody(ui::UEPFileNode& view, bool shown);
    void fileDetail(PetCardDetailNetMsg* detail);
    void onCardFlag(uint64_t cardId, uint8_t value, bool lock);
    void onPanelTouch(const std::string& name);
    std::vector<NormalNetMsg*> askListAgain();

    ui::UEPFileNode* detailCard_ = nullptr;
    engine::Ref<PetCardListMsg> list_;
    /// The views shown, by the list position of their card. The template itself shows the first card.
    std::map<int, engine::Ref<ui::UEPFileNode>> cardViews_;
    /// Copies of the template out of the carousel, for the cards that come into reach.
    std::vector<engine::Ref<ui::UEPFileNode>> spareViews_;
    /// The nodes of each copy tagged with its card's position, renumbered when the copy shows another card.
    ui::RowTags cardTags_;
    std::map<uint64_t, engine::Ref<PetCardDetailNetMsg>> detailCache_;
    /// The cards of this list whose detail was shown, whose views no longer show the "new" mark.
    std::set<uint64_t> seenCards_;
    int selectedIndex_ = -1;
    int fightIndex_ = -1;
    bool scrolling_ = false;
    engine::Weak<ui::UIScrollViewExt> scrollView_;
    uint64_t selectedCardId_ = 0;
    /// A lost draw, raise or melt asks the list again while it is shown.
    ShownWhileOpen shown_{HeldStore::pets, [this] { return askListAgain(); }};
    float pageScale_ = 1;
    /// Where the view of the first card stands.
    engine::Point firstPlace_;
    /// Where the layout puts the buttons of the actions row.
    std::vector<float> actionPlaces_;
};

}  // namespace velora
