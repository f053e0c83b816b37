#pragma once

#include <vector>

#include "Classes/dungeons/records/UnderCityMessages.h"
#include "Classes/gameui/windows/MenuController.h"
#include "ui/controls/UIContainer.h"

namespace velora {

/// One reward card, which lies face down until the server has said what is on it.
class UnderCityCardCon : public ui::UIContainer {
public:
    /// Styles 0 and 1 have pictures of their own, and all others share a third pair.
    static UnderCityCardCon* node(float width, float height, int style);

    /// Turns the card.
    void setData(UnderCityCardNetMsg* card);
    bool canUse() const { return !card_; }
    uint8_t getIndex() const { return card_ ? card_->getIndex() : 0; }

private:
    /// Never null.
    engine::Node* addSide(int pictureNumber);
    void createCard();
    void addFlash();
    void cardActionDone();

    int style_ = 0;
    engine::Node* back_ = nullptr;
    engine::Node* face_ = nullptr;
    engine::Ref<UnderCityCardNetMsg> card_;
};

/// The six cards after a dungeon, each turn with its own price. Leaving it, or running out of time, leaves the dungeon.
class UnderCityRewardUI : public MenuController, public ui::ActionListener {
public:
    /// Null for a message without a reward.
    static UnderCityRewardUI* createUnderCityRewardUI(UnderCityResultAndRewardNetMsg* message);

    bool initWith(UnderCityResultAndRewardNetMsg* message);

    /// It only hides, and goes with the dungeon's scene.
    void setClosed() override { hideClosed(); }
    void update(float seconds) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    /// Its Leave, which asks before any card is turned and takes the player out of the dungeon.
    std::vector<std::string> closeControls() const override;
    void itemAction(ui::UIComponent* source, ui::ActionEvent*) override;
    void messageAction(ui::UIComponent*, ui::ActionEvent* event) override;
    void onReceived(NormalNetMsg* message) override;

private:
    UnderCityReward& reward() const { return *message_->getRewardData(); }
    void deductTimeGone() const;
    void createCards();
    void showTimeLeft() const;
    void showPrice() const;
    /// When gold is short, it offers the next turn that costs diamonds.
    bool checkGold();
    void turnSelected();
    void checkExit();
    /// The time has run out: the dungeon is left, unless the player has left for the helper's question already.
    void timeUp();
    /// The link was lost while the helper was being asked: the cards come back as the player left them, and their
    /// Leave asks again.
    void takeBack();
    void leave();

    /// How the player leaves the dungeon: nothing chosen yet; through the helper's question (the friend list awaited,
    /// or the question shown); or the way out taken, so that nothing sends a second exit.
    enum class WayOut : uint8_t { kOpen, kAsking, kTaken };

    engine::Ref<UnderCityResultAndRewardNetMsg> message_;
    WayOut wayOut_ = WayOut::kOpen;
    std::vector<UnderCityCardCon*> cards_;
    /// The place of the next turn in the lists of prices.
    size_t turn_ = 0;
    size_t selected_ = 0;
};

}  // namespace velora
