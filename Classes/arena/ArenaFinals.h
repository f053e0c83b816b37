#pragma once

#include <memory>
#include <vector>

#include "Classes/arena/ArenaKit.h"
#include "Classes/arena/records/ArenaMessages.h"
#include "Classes/social/chat/ChatStrip.h"
#include "velorasoft/ui/UIScrollView.h"

namespace ui {
class RecycledRows;
}

namespace velora {

class ArenaFinalsFour;

/// The finals, the tournament's knock-out stage: the notice, the champion, the phase and its time, the finalists or
/// the matches of one stage, support for a finalist, the queue of the ready phase, and a line of live chat.
class ArenaFinals : public ArenaQueueWindow, public ChatListener, public vl::UIScrollViewDelegate {
public:
    static constexpr int kFunction = 6001;

    static ArenaFinals* create() { return engine::create<ArenaFinals>(); }
    /// The open finals, or null.
    static ArenaFinals* getInstance();
    ArenaFinals();
    ~ArenaFinals() override;

    bool init() override;
    void reqFinalUI();
    void onReceived(NormalNetMsg* message) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;
    bool popUpContentChange(float seconds, int id, std::string& content, std::string& okText) override;
    /// The finals' queue only remembers that its time ran out.
    void timeOver(int) override { waitTimedOut_ = true; }
    void newMessage(ChatData* line) override { chat_.newMessage(line); }
    void scrollViewMoveStart(vl::UIScrollView* view) override { arena::showArrows(*this, view); }
    void scrollViewMoving(vl::UIScrollView* view) override { arena::showArrows(*this, view); }
    void scrollViewMoveComplete(vl::UIScrollView* view) override { arena::showArrows(*this, view); }

    /// The number of matches of a stage.
    static int getListSize(int stage);
    /// 0 the finalists, 1 to 4 a stage's bracket, 5 the last stage.
    uint8_t getShownStage() const { return shownStage_; }
    const std::vector<_BattleVSList>& getMatches() const { return matches_; }
    const _BattleVSList& getLastStagePair(int pair) const { return pair == 1 ? lastStagePair1_ : lastStagePair2_; }
    _FinalList* getSelectedEntry() const { return selectedEntry_.get(); }
    int getOwnMatch() const { return ownMatch_; }
    ArenaFinalsFour* getStagePanel() const { return stagePanel_; }

private:
    engine::Ref<engine::Node> rowTemplate_;
    /// The finalists after the champion's record, which is never drawn.
    std::unique_ptr<ui::RecycledRows> rows_;
    void fillRow(const ui::NamedComponents& cells, int row) const;
    void onOverview(ArenaFinalUINetMsg& reply);
    void onQueued(PVPFinalRequestToQueueUp&) { showWaiting(0, countdown_, kWaitingIcon); }
    NormalNetMsg* quitRequest() const override { return new PVPFinalRequestToQuitQueueUp; }

    void createUI();
    void updateButtonState();
    int getCountDownStr() const;
    void updateTime(float);

    void createPlayerList();
    void updatePlsyerList();
    void choose(vl::UICompoment* toggle);
    void setPlayerListVisible();
    void setTagBtnState(int stage);
    void parseBattleList(int stage);
    void createFinalVSList();
    void showSlot(const ui::NamedComponents& pair, bool firstPair, int slot, _FinalList* player);
    void setCameraToSelf();
    void showStage(int stage);
    void closeStagePanel();

    static constexpr int kWaitingIcon = 95;

    engine::Ref<ArenaFinalUINetMsg> finalMsg_;
    /// Every finalist of every reply, which touch areas and the support screen may still name.
    std::vector<std::shared_ptr<_FinalList>> keptRows_;
    engine::Weak<ArenaFinalsFour> stagePanel_;
    std::vector<_BattleVSList> matches_;
    std::shared_ptr<_FinalList> selectedEntry_;
    _BattleVSList lastStagePair1_;
    _BattleVSList lastStagePair2_;
    ChatStrip chat_;
    int selectedRow_ = -1;
    int ownMatch_ = -1;
    int rowHeight_ = 0;
    uint8_t shownStage_ = 0;
    float waitLeft_ = 0;
    uint32_t countdown_ = 0;
};

}  // namespace velora
