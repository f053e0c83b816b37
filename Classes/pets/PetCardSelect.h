#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "velorasoft/core/math/Bounded.h"

namespace vl {
class UIScrollView;
}
namespace ui {
class RecycledRows;
}

namespace velora {

struct PetCardInfo;
struct PetMeltInfo;

/// What the two card pickers share: pages of five cards from a list that the owner keeps, of which the player picks up
/// to a limit. The pick is a copy until it is confirmed, when it goes into the owner's vector and the owner hears of it
/// through `childRemoved`; closing forgets it. The owner shows and refills the same picker the next time.
///
/// Only the cards of the pages in view are built, and filled again for the cards that are swiped in; each is tagged
/// with its card's place in the list. A card is marked, and counted in the totals, for as long as it is chosen, whether
/// in view or not, but for one of the owner's choice that the cap refused as it was restored: that one stays chosen,
/// unmarked and uncounted.
class PetSelectScreen : public MenuController {
public:
    PetSelectScreen();
    ~PetSelectScreen() override;

    bool initScreen(const std::vector<PetCardInfo*>& cards, int limit);
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;

    /// Shows a list that is not empty, with the owner's choice marked.
    void fillCards(const std::vector<PetCardInfo*>& cards);
    void cleanAllSelect();
    /// `byPlayer` shows the refusal of a cap.
    void cardTouchSelect(ui::UEPFileNode* view, bool byPlayer);
    /// The view of the card at that place in the list, while it is in view.
    ui::UEPFileNode* getCardView(int index) const;
    void quickSelect();
    void updateLeftRightFlag();
    void updatePage() { updateLeftRightFlag(); }
    /// Binds the views to a list again, and marks the cards of the pick, without refilling them.
    void rebind(const std::vector<PetCardInfo*>& cards);
    void setPageIndex(int index);

    const std::vector<PetCardInfo*>& getPicked() const { return picked_; }
    int getFirstTotal() const { return vl::clampTo<int>(firstTotal_); }

protected:
    /// The owner's confirmed choice, and where the confirmed pick goes.
    virtual std::vector<PetCardInfo*> ownerChoice() const = 0;
    virtual void giveOwner(const std::vector<PetCardInfo*>& picked) = 0;
    virtual void fillView(ui::UEPFileNode* view, PetCardInfo* card) = 0;
    /// Whether the card adds to the totals, and what.
    virtual bool counts(const PetCardInfo* card) const = 0;
    virtual int firstValue(const PetCardInfo* card) const = 0;
    virtual int secondValue(const PetCardInfo* card) const = 0;
    virtual bool refusesByCap(const PetCardInfo*, bool /*byPlayer*/) const { return false; }
    virtual void warnFull(const PetCardInfo* card) const;
    virtual void sortForQuickSelect(std::vector<PetCardInfo*>&) const {}
    virtual void showTotalsArea(bool anyCounted);

    int limit_ = 0;

private:
    void onScrolled(vl::UIScrollView*) { updateLeftRightFlag(); }
    void fillCard(ui::UEPFileNode& view, int index);
    /// Chooses the card, or unchooses it when it is marked.
    void toggle(PetCardInfo* card, bool byPlayer);
    /// Shows on the cards in view which of them are marked.
    void showMarks() const;
    void writeTotals() const;
    void showChosenCount() const;

    // Kept whole, so that taking a card away undoes adding it: each card's figures fit an int, and no pick holds 2^32.
    int64_t firstTotal_ = 0;
    int64_t secondTotal_ = 0;
    std::vector<PetCardInfo*> picked_;
    /// The chosen cards that are counted: one of the owner's choice that a cap refused stays chosen, unmarked.
    std::set<const PetCardInfo*> marked_;
    std::vector<PetCardInfo*> cards_;
    engine::Weak<vl::UIScrollView> scroll_;
    std::unique_ptr<ui::RecycledRows> rows_;
};

/// Picks the cards to melt, for the melting screen.
class PetMeltSelectUI : public PetSelectScreen {
public:
    static PetMeltSelectUI* create(const std::vector<PetMeltInfo*>& cards, std::vector<PetMeltInfo*>* owner, int limit);
    bool init(const std::vector<PetMeltInfo*>& cards, std::vector<PetMeltInfo*>* owner, int limit);
    void fillUIData(const std::vector<PetMeltInfo*>& cards);
    void updateTouchSelect(const std::vector<PetMeltInfo*>& cards);

protected:
    std::vector<PetCardInfo*> ownerChoice() const override;
    void giveOwner(const std::vector<PetCardInfo*>& picked) override;
    void fillView(ui::UEPFileNode* view, PetCardInfo* card) override;
    bool counts(const PetCardInfo*) const override { return true; }
    int firstValue(const PetCardInfo* card) const override;
    int secondValue(const PetCardInfo* card) const override;
    void showTotalsArea(bool) override;

private:
    std::vector<PetMeltInfo*>* owner_ = nullptr;
};

/// Picks the cards that a card eats, for the upgrade screen, up to a cap of experience.
class PetCardSelectCard : public PetSelectScreen {
public:
    static PetCardSelectCard* create(const std::vector<PetCardInfo*>& cards, std::vector<PetCardInfo*>* owner,
                                     int limit, int experienceCap);
    bool init(const std::vector<PetCardInfo*>& cards, std::vector<PetCardInfo*>* owner, int limit, int experienceCap);
    void fillUIData(const std::vector<PetCardInfo*>& cards) { fillCards(cards); }
    void updateTouchSelect(const std::vector<PetCardInfo*>& cards) { rebind(cards); }
    /// 0 for none.
    void setMaxSelectExp(int experience) { experienceCap_ = experience; }

protected:
    std::vector<PetCardInfo*> ownerChoice() const override { return *owner_; }
    void giveOwner(const std::vector<PetCardInfo*>& picked) override { *owner_ = picked; }
    void fillView(ui::UEPFileNode* view, PetCardInfo* card) override;
    bool counts(const PetCardInfo* card) const override;
    int firstValue(const PetCardInfo* card) const override;
    int secondValue(const PetCardInfo* card) const override;
    bool refusesByCap(const PetCardInfo* card, bool byPlayer) const override;
    void warnFull(const PetCardInfo* card) const override;
    void sortForQuickSelect(std::vector<PetCardInfo*>& cards) const override;

private:
    std::vector<PetCardInfo*>* owner_ = nullptr;
    int experienceCap_ = 0;
};

}  // namespace velora
