#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/player/records/UserDataListeners.h"

namespace velora {

class PetCardTakeNetMsg;
class SceneBuilderBaseLayer;
struct PetCardInfo;

/// Carries the layout of a single draw's result.
class PetSpriteTakePop : public MenuController {
public:
    static PetSpriteTakePop* create(ui::UESurfaceNode* surface);
    bool init(ui::UESurfaceNode* surface);
    /// Grows out of its own middle.
    void appear();

private:
    engine::Weak<ui::UESurfaceNode> surface_;
};

/// Where pet cards are drawn: two kinds of draw, one card or ten at a time, with free draws on a countdown. A draw
/// plays its animation over a veil, then reveals the cards, the good ones large; the result closes by itself after five
/// seconds. It is a page of the pet frame, which must be its parent while a draw is shown.
class PetSpriteTakeUI : public MenuController, public UserUpdateListener, private ui::ActionListener {
public:
    static constexpr int kTag = 302;

    static PetSpriteTakeUI* create();
    ~PetSpriteTakeUI() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    void updateMoney(int32_t money) override;
    void updateDiamond(int32_t diamond) override;

    void fillTakeInfomation(NormalNetMsg* reply);
    void createCard(NormalNetMsg* reply);
    void createMultiCard(NormalNetMsg* reply);
    void readyAction();
    void readyActionCB();
    void multiActionCallback();
    void multiActionCallbackFlashLight();
    void multiActionCallbackFlashLightOFF();
    void cardActionDone(float);
    void autoRemoveCard(float);
    void updateCountTime(float seconds);
    static std::string secondToString(int seconds);
    void fillLargeCard(ui::UEPFileNode* view, PetCardInfo* card);
    void multiAddInfo(PetCardInfo* card);
    void clearmultiInfo() { drawnCards_.clear(); }
    /// Turns a card over from its back. The draws do not use it.
    void flipAction(ui::UEPFileNode* view, float delay);
    void multiCardActionBack1(engine::Node* holder, ui::UEPFileNode* view);
    void multiCardActionBack2(engine::Node* holder, ui::UEPFileNode* view);

    bool isBusy() const { return busy_; }
    bool hasResult() const { return singleResult_ || tenResult_; }

private:
    void itemAction(ui::UIComponent*, ui::ActionEvent*) override {}
    void draw(bool ten, bool kind1);
    void showCaption(const ui::NamedComponents& layout, const PetCardInfo& card) const;
    void lockFrame(bool locked) const;

    engine::Weak<ui::UESurfaceNode> singleResult_;
    engine::Weak<ui::UESurfaceNode> tenResult_;
    engine::Weak<ui::UESurfaceNode> largeCard_;
    engine::Weak<PetSpriteTakePop> singleForm_;
    engine::Ref<PetCardTakeNetMsg> takeInfo_;
    engine::Weak<engine::Node> veil_;
    bool kind1_ = false;
    bool busy_ = false;
    uint8_t drawCount_ = 0;
    uint8_t revealIndex_ = 0;
    engine::Point largeCardHome_;
    std::vector<std::unique_ptr<PetCardInfo>> drawnCards_;
    double wait2Left_ = 0;
    double wait1Left_ = 0;
    engine::Weak<SceneBuilderBaseLayer> animation_;
};

}  // namespace velora
