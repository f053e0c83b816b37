/*
 * Runs a dungeon several times with one request, and takes the number of runs from a field or a
 * pop-up. A number typed or picked passes through underCityNumSelected(), which refreshes the
 * field, the awards and the total cost together. The pop-up fetches the stamina for itself, limits
 * its own number by it, and hands the result back through the listener. Before sending, the main
 * window compares the tickets with the runs and puts a shortage to the player.
 */
#include "Classes/dungeons/UnderCityDetailMopUp.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Classes/dungeons/DungeonKit.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/gameui/util/UtilExt.h"
#include "Classes/mercenaries/pickers/FeaturePickers.h"
#include "Classes/mercenaries/records/MercenaryData.h"
#include "ui/Layout.h"
#include "velorasoft/core/text/StringNumber.h"
#include "velorasoft/text/SimpleTextInput.h"

namespace velora {
namespace {

constexpr const char* kInput = "mzsrk";
constexpr const char* kUseTicketsLeft = "swap_ok";
constexpr const char* kTopUpAction = "feeok";
constexpr int kCountPopUpTag = 1152;
constexpr int kUsualRuns = 3;
constexpr int kMostRuns = std::numeric_limits<uint8_t>::max();
constexpr TextId kFewerTickets = dungeon::text(640);
constexpr TextId kTooTired = dungeon::text(656);

void prepareInput(const ui::NamedComponents& layout, vl::IMEListener* listener) {
    if (const ui::UEPTextInput* input = layout.getUETextInput(kInput)) {
        input->getTextField()->setMaxCharCount(10);
        input->getTextField()->addIMEListener(listener);
        input->getTextField()->getTextField()->setFontSize(22);
    }
    layout.setText(kInput, kUsualRuns);
}

/// A run that costs nothing has no largest number, and leaves `otherwise`.
int mostRuns(uint32_t stamina, uint32_t cost, int otherwise) {
    // Stamina 130 at cost 12 gives 10; stamina 6000 at cost 12 gives 500, cut to 255 because the
    // requests carry the number in one byte. The cut applies to `otherwise` as well.
    return std::min<int64_t>(cost == 0 ? otherwise : int64_t{stamina / cost}, kMostRuns);
}

vl::Color costColor(uint32_t cost, uint32_t stamina) {
    return cost <= stamina ? vl::COLOR_WHITE : UtilExt::kTextRed;
}

}  // namespace

UnderCityDetailMopUp* UnderCityDetailMopUp::createMopUpUI(UnderCityDetailNetMsg* detail, engine::Point from) {
    return engine::initialised(new UnderCityDetailMopUp, &UnderCityDetailMopUp::initWith, detail, from);
}

void UnderCityDetailMopUp::createUI() {
    UnderCityDetailUI::createUI();
    for (const char* shown : {"tgk1", "jl", "ksfb1"}) {
        setShown(shown, true);
    }
    setShown("ksfb", false);
    prepareInput(*this, this);
    // Takes the same path as a number the player confirms, so the field, the awards, the cost and
    // the request to the server all begin at 3 runs.
    underCityNumSelected(kUsualRuns);
}

void UnderCityDetailMopUp::onEnter() {
    UnderCityDetailUI::onEnter();
    // Coloured again on entering, because the colour depends on what getBook() returns at that
    // moment.
    updateButton();
}

uint32_t UnderCityDetailMopUp::stamina() const {
    // With the largest value as stamina no total turns red, and at cost 12 only the cap of 255
    // limits the runs.
    return getBook() ? getBook()->getPower() : std::numeric_limits<uint32_t>::max();
}

void UnderCityDetailMopUp::underCityNumSelected(uint8_t runs) {
    if (runs == 0) {
        if (firstOpen_) {
            openSelectMercenaryUI();
        }
        return;
    }
    firstOpen_ = false;
    getSurface()->setVisible(true);
    runs_ = runs;
    setText(kInput, runs_);
    request(new UnderCityGetTimesMsg(detail_->getId(), detail_->getQuality(), 0, runs));
    showAwards(runs, false);
    updateButton();
}

void UnderCityDetailMopUp::updateButton() const {
    const uint32_t total = runs_ * detail_->getExpendPower();
    setText("tlsl1", total, costColor(total, stamina()));
}

void UnderCityDetailMopUp::chooseRuns(int runs) {
    setText(kInput, runs);
    underCityNumSelected(static_cast<uint8_t>(runs));
}

void UnderCityDetailMopUp::detachWithIME(vl::UICompoment*) {
    // A number below 1 counts as 1, then the stamina limits it: 20 typed with stamina 130 and cost
    // 12 becomes 10. Where a run is free, the typed number itself stands, up to 255.
    const int typed = std::max(1, vl::stringToInt(getText(kInput)));
    chooseRuns(std::min(typed, mostRuns(stamina(), detail_->getExpendPower(), typed)));
}

void UnderCityDetailMopUp::openSelectMercenaryUI() {
    showChild(UnderCitySelectMercenaryUI::createUnderCitySelectMercenaryUI(this));
}

void UnderCityDetailMopUp::openSelectNum() {
    showChild(UnderCitySelectNum::createUnderCitySelectNum(this, detail_));
}

void UnderCityDetailMopUp::mercenarySelected(MercenaryData* mercenary) {
    if (!mercenary) {
        setClosed();
        return;
    }
    mercenaryId_ = mercenary->getBaseInfo()->getUId();
    if (!firstOpen_) {
        return;
    }
    // The latest picker steps aside for the count; the window's first child is never taken for one.
    const std::vector<engine::Ref<engine::Node>>& children = getChildren();
    // The index is lowered within the condition, so four children are looked at as 3, 2 and 1, and
    // an empty list ends at once although the index is unsigned.
    for (size_t index = children.size(); index-- > 1;) {
        if (auto* picker = dynamic_cast<SelectMercenary*>(children[index].get())) {
            picker->setVisible(false);
            break;
        }
    }
    openSelectNum();
}

void UnderCityDetailMopUp::childRemoved(ui::VLFormBase* child) {
    UnderCityDetailUI::childRemoved(child);
    if (firstOpen_ && mercenaryId_ == 0 && dynamic_cast<UnderCitySelectMercenaryUI*>(child)) {
        firstOpen_ = false;
        getSurface()->setVisible(true);
    }
}

void UnderCityDetailMopUp::onTouchFromUEComp(const std::string& name, vl::UICompoment* touched) {
    if (name == "ksfb1") {
        start();
    } else if (name == "btfw") {
        chooseRuns(mostRuns(stamina(), detail_->getExpendPower(), runs_));
    } else if (name == "tx4" || name == "tx5") {
        openSelectMercenaryUI();
    } else if (name == "tx6" || name == "tx7") {
        openSelectNum();
    } else {
        UnderCityDetailUI::onTouchFromUEComp(name, touched);
    }
}

void UnderCityDetailMopUp::start() {
    // Only tickets are compared here: 2 tickets for 3 runs bring up the question, and nothing is
    // sent until it is answered.
    if (detail_->getTicketNum() < runs_) {
        confirm(kFewerTickets.format(detail_->getTicketNum()), kUseTicketsLeft, "swap_no");
    } else {
        send();
    }
}

void UnderCityDetailMopUp::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kUseTicketsLeft) {
        // The tickets are read when the answer comes, and held to 255 for the one-byte number in
        // the request.
        runs_ = std::min<int>(detail_->getTicketNum(), kMostRuns);
        send();
    }
}

void UnderCityDetailMopUp::send() {
    if (checkRes()) {
        request(new UnderCityMopUpNetMsg(detail_->getId(), detail_->getQuality(), 0, static_cast<uint8_t>(runs_)));
    }
}

void UnderCityDetailMopUp::onReceived(NormalNetMsg* message) {
    auto* reply = message->as<UnderCityMopUpNetMsg>();
    if (!reply) {
        return;
    }
    if (reply->succeeded()) {
        reply->getFee() != 0 ? showChild(UnderCityPowerFeeUI::createUnderCityPowerFeeUI(reply)) : reportMopUp(*reply);
    }
    // Done after a refusal too, so that the book asks for its stamina again whatever the outcome.
    if (UnderCityMainUI* book = getBook()) {
        book->netGetPower();
    }
}

UnderCitySelectNum* UnderCitySelectNum::createUnderCitySelectNum(UnderCitySelectNumListener* listener,
                                                                 UnderCityDetailNetMsg* detail) {
    return engine::initialised(new UnderCitySelectNum, &UnderCitySelectNum::initWith, listener, detail);
}

bool UnderCitySelectNum::initWith(UnderCitySelectNumListener* listener, UnderCityDetailNetMsg* detail) {
    setTag(kCountPopUpTag);
    listener_ = listener;
    detail_ = detail;
    runs_ = kUsualRuns;
    if (!loadLayout("fuben/ui_fb_sd.gui.xml")) {
        return false;
    }
    prepareInput(*this, this);
    requestQuietly(new UnderCityPowerNetMsg);
    return true;
}

void UnderCitySelectNum::childRemoved(ui::VLFormBase* child) {
    MenuController::childRemoved(child);
    requestQuietly(new UnderCityPowerNetMsg);
}

void UnderCitySelectNum::onReceived(NormalNetMsg* message) {
    if (const auto* power = message->as<UnderCityPowerNetMsg>(); power && power->succeeded()) {
        // Stamina and cost are set together, and the current number is drawn again with them, so
        // that the text and its colour follow a stamina that has changed.
        stamina_ = power->getCurrentPower();
        cost_ = detail_->getExpendPower();
        showRuns(runs_);
    }
}

void UnderCitySelectNum::showRuns(int runs) {
    runs_ = runs;
    setText(kInput, runs);
    setText("tls", vl::stringFormat("{0%d}/{1%d}", runs * cost_, stamina_), costColor(runs * cost_, stamina_));
}

void UnderCitySelectNum::detachWithIME(vl::UICompoment*) {
    // A negative number becomes 1 but 0 stays 0, and setNum() closes on 0 without reporting it.
    // Typing 50 with stamina 100 and cost 12 leaves 8.
    const int number = vl::stringToInt(getText(kInput));
    const int typed = number < 0 ? 1 : number;
    showRuns(std::min(typed, mostRuns(stamina_, cost_, typed)));
}

void UnderCitySelectNum::setNum(uint8_t runs) {
    // The listener is held weakly and may be gone by now, so it is tested before the call; the
    // pop-up closes in either case.
    if (listener_ && runs != 0) {
        listener_->underCityNumSelected(runs);
    }
    setClosed();
}

void UnderCitySelectNum::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setNum(0);
    } else if (name == "bt") {
        showRuns(mostRuns(stamina_, cost_, runs_));
    } else if (name == "titleshow" && runs_ * cost_ <= stamina_) {
        setNum(static_cast<uint8_t>(runs_));
    } else if (name == "titleshow") {
        // Reached only when the cost is above the stamina, since the branch before takes the other
        // case: 9 runs at cost 12 make 108, too much for a stamina of 100.
        confirm(kTooTired.text(), kTopUpAction, "feeback");
    }
}

void UnderCitySelectNum::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kTopUpAction) {
        UnderCityAddedStrength::openOver(*this);
    }
}

}  // namespace velora
