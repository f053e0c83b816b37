#pragma once

#include <memory>

#include "Classes/gameui/text/GameMarkup.h"
#include "Classes/gameui/windows/MenuController.h"
#include "Classes/net/requests/AskedAgainOnLoss.h"
#include "Classes/net/requests/UnansweredWatch.h"

namespace vl {
class UIScrollView;
}

namespace ui {
class RecycledRows;
}

namespace velora {

class RobInfoData;
class TradeDataNetMsg;
class TradeTaskData;

/// The trade page: the caravans on offer or the one that has been sent, and the way to rob another player's. It is
/// empty until the server has answered.
class TradeMainUI : public MenuController {
public:
    /// Its number in the unlock table and the router.
    static constexpr int kFunction = 1002;

    static TradeMainUI* createTradeMainUI();
    TradeMainUI();
    ~TradeMainUI() override;

    void netGetData();
    /// The robbing window has been offered a caravan, or has not.
    void inRobSuccess() const { updateRobInfo(); }
    void robFail() const {}

    /// The button of the offer with that number.
    engine::Node* getPlayerHelpNode(const std::string& name) override;
    void onReceived(NormalNetMsg* message) override;
    void messageAction(ui::UIComponent* source, ui::ActionEvent* event) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment* component) override;

private:
    void createUI();
    void updateRobInfo() const;
    void nextCaravanButtonDown(engine::Point point);

    // The offers
    void setTaskNum() const;
    void setDomainInfo() const;
    void createTradeTaskList() const;
    static void createTradeTaskData(const ui::NamedComponents& row, const TradeTaskData& task);
    void selectTask(size_t index, engine::Point point);
    void removeTradeTaskNewFlag(size_t index);

    // The caravan that has been sent
    void createTradeCurTast() const;
    void drawTimeLeft() const;
    void countDown(float);
    /// The robbery on a line of the log, or null on the line that sets out.
    const RobInfoData* robberyOnLine(int line) const;
    /// Gives a line of the log its two texts, the left one `leftRise` higher.
    static void addLineTexts(engine::Node& holder, float leftRise);
    /// Shows the markup in a line's texts, whatever they showed before; an empty one shows nothing.
    static void writeLine(const engine::Node& line, const GameMarkup& left, const GameMarkup& right);
    void fillLogLine(engine::Node& line, int index) const;
    /// The lines that follow the log once the caravan has arrived, in a node as high as they are.
    engine::Ref<engine::Node> makeSummary(const vl::UIScrollView& log) const;
    void showAwardAnimat(uint32_t amount);
    void actionCallBack();
    /// While a caravan is under way.
    void runClock();
    void setAwardShown(bool shown);
    std::vector<NormalNetMsg*> askAgainAfterLoss();

    engine::Ref<TradeDataNetMsg> pending_;
    engine::Ref<TradeDataNetMsg> data_;
    vl::UIScrollView* taskList_ = nullptr;
    /// The offers, of which only the rows in view are built.
    mutable std::unique_ptr<ui::RecycledRows> rows_;
    /// The lines of the caravan's log in view.
    mutable std::unique_ptr<ui::RecycledRows> logRows_;
    bool awardAnimating_ = false;
    /// The clock stops as it runs out and asks for the page anew: should that go unanswered, it runs again, and asks
    /// again once it has run out.
    UnansweredWatch refreshWatch_{[this](NormalNetMsg*) { runClock(); }};
    /// An escort or a robbery whose reply was lost has the page asked again while it is open: it shows what the server
    /// holds.
    ShownWhileOpen shown_{HeldStore::escorts, [this] { return askAgainAfterLoss(); }};
};

}  // namespace velora
