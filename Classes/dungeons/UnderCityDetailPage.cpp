/*
 * Shows one dungeon on a page that slides in from beside the list, and opens the windows for
 * entering it, for running it repeatedly and for topping up stamina. The dungeon asked for is
 * taken from detail_ or requested, then toDetailPage() starts a slide, and moveCameraFinish() has
 * the page filled in at its end. Meanwhile sliding_ keeps a second slide from starting. Two
 * clocks, for the stamina's recovery and for a running mop-up, are counted down in
 * countDetailDown(), which refreshes their texts and asks for the stamina again when its clock
 * reaches zero.
 */
#include <algorithm>
#include <cmath>

#include "Classes/dungeons/DungeonKit.h"
#include "Classes/dungeons/UnderCityAddedStrength.h"
#include "Classes/dungeons/UnderCityDetailEnter.h"
#include "Classes/dungeons/UnderCityDetailMopUp.h"
#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/dungeons/UnderCityStrategyUI.h"
#include "Classes/items/ItemArt.h"
#include "Classes/net/NewSendHandler.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/services/NotificationCenter.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"

namespace velora {
namespace {

constexpr const char* kDetailPage = "right_kuang";
constexpr const char* kEnterButton = "jrfb";
constexpr const char* kMopUpButton = "sdfb";
constexpr const char* kTopUpAction = "feeok";
constexpr int kMissionTag = 1;
constexpr float kSlideSeconds = 0.3f;
constexpr uint32_t kSecondsPerDiamond = 600;
constexpr uint16_t kUnlimitedTickets = 9999;

constexpr TextId kRecovery = dungeon::text(605);
constexpr TextId kNoTickets = dungeon::text(618);
constexpr TextId kMopUpLeft = dungeon::text(625);
constexpr TextId kTicketsOfDungeon = dungeon::text(634);
constexpr TextId kTickets = dungeon::text(635);
constexpr TextId kTooTired = dungeon::text(653);

uint32_t whole(float seconds) {
    // Drops the fraction, so 59.9 gives 59. The cap lies below the largest uint32_t, about 4.29e9,
    // since converting a float beyond that range is undefined.
    return static_cast<uint32_t>(std::min(seconds, 4e9f));
}

}  // namespace

void UnderCityMainUI::getDetail(uint32_t id, uint8_t quality) {
    // Both must match for the kept detail to be shown without a request. Otherwise it is dropped
    // before asking, so that touches in the meantime do not act on the former dungeon.
    if (detail_ && detail_->getId() == id && detail_->getQuality() == quality) {
        toDetailPage();
    } else {
        detail_ = nullptr;
        request(new UnderCityDetailNetMsg(id, quality));
    }
}

void UnderCityMainUI::onDetail(UnderCityDetailNetMsg& detail) {
    detail_ = &detail;
    toDetailPage();
}

void UnderCityMainUI::toDetailPage() {
    const engine::Node* page = getUENode(kDetailPage);
    if (sliding_ || showsDetail_ || !page) {
        return;
    }
    // Set before the slide, because moveCameraFinish() reads it to know which page has been
    // reached.
    showsDetail_ = true;
    setShown("rnk", false);
    setShown(kDetailPage, true);
    slideTo(-page->getPositionX());
}

void UnderCityMainUI::toListPage() {
    if (sliding_ || !showsDetail_) {
        return;
    }
    showsDetail_ = false;
    setShown(kDetailPage, false);
    setShown("left_bg", false);
    slideTo(0);
}

void UnderCityMainUI::slideTo(float x) {
    namespace act = engine::act;
    updateButton();
    if (engine::Node* pages = getUENode("nk")) {
        sliding_ = true;
        pages->runAction(act::sequence(act::moveTo(kSlideSeconds, {x, 0}), act::call([this] { moveCameraFinish(); })));
    } else {
        moveCameraFinish();
    }
}

void UnderCityMainUI::moveCameraFinish() {
    sliding_ = false;
    setShown("left_bg", !showsDetail_);
    setShown("rnk", showsDetail_);
    showsDetail_ ? createDetailUI() : updateMopUpTxtInList();
}

void UnderCityMainUI::createDetailUI() const {
    // getDetail() may have dropped the detail while the slide was under way.
    if (!detail_) {
        return;
    }
    setText("title1", detail_->getTitleName());
    setShown("rwtitle", false);
    if (engine::Node* box = getUENode("rw")) {
        auto* mission = engine::Label::create(detail_->getMissionInfo(), itemart::kFont, 18, box->getContentSize(),
                                              engine::TextAlignment::Left);
        mission->setScaleY(-1);
        mission->setColor({204, 209, 168});
        mission->setPosition(box->getContentSize().center());
        // The former label is taken out first, or the mission texts would pile up on top of each
        // other with each visit.
        box->removeChildByTag(kMissionTag);
        box->addChild(mission, 0, kMissionTag);
    }
    dungeon::showDifficulty(*this, "ndms", detail_->getQuality());
    setText("ncf1", int{detail_->getExpendPower()});
    updateMopUpButton();
}

// Needs detail_, which the callers test beforehand. While a mop-up runs, only its clock and fee
// are refreshed here; the stamina, recovery and ticket texts are left until it ends.
void UnderCityMainUI::updateMopUpButton() const {
    const bool running = detail_->getMopUpTime() > 0;
    setShown("kj1", !running);
    setShown("kj2", running);
    if (running) {
        updateMopUpTxtInDetail();
        return;
    }
    if (engine::Node* enter = getUENode(kEnterButton), *mopUp = getUENode(kMopUpButton); enter && mopUp) {
        // Placed from the mop-up button, which is not moved here, so repeated calls do not add up:
        // with that one at x 100, the entry button stands at 500 beside it, or at 300 alone.
        enter->setPosition(mopUp->getPosition() + engine::Point(detail_->getCanMopUp() ? 400 : 200, 0));
        mopUp->setVisible(detail_->getCanMopUp());
    }
    updatePowerTxt();
    updateRecoverPowerTxt();
    updateTicketInfo();
}

uint32_t UnderCityMainUI::getMopUpFee() const {
    // One for each full 600 seconds, plus one: 599 seconds give 1, 600 give 2 and 1250 give 3.
    // Without a running mop-up the fee is 0.
    return detail_ && detail_->getMopUpTime() > 0 ? whole(detail_->getMopUpTime()) / kSecondsPerDiamond + 1 : 0;
}

void UnderCityMainUI::updateMopUpTxtInDetail() const {
    setText("sjkk1", kMopUpLeft.format(dungeon::clockText(detail_->getMopUpTime())));
    setText("tlsl1", Money{getMopUpFee()});
}

void UnderCityMainUI::updateTicketInfo() const {
    const uint8_t quality = getCurrentQuality();
    const uint16_t left = detail_->getTicketNum();
    const uint16_t total = detail_->getTotalTicketNum();
    setShown("csms", quality != 0);
    if (quality != 0) {
        setText("csms", quality == 1 ? kTicketsOfDungeon.format(detail_->getTitleName(), left, total)
                                     : kTickets.format(left, total));
    }
}

void UnderCityMainUI::updatePowerTxt() const {
    setText("sj2", vl::stringFormat("{0%d}/{1%d}", getPower(), power_->getMaxPower()));
    setGauge("exp", static_cast<float>(getPower()), static_cast<float>(power_->getMaxPower()));
}

void UnderCityMainUI::updateRecoverPowerTxt() const {
    // Adding 1 after cutting the fraction makes the last second read as 1, not 0: 59.4 is shown as
    // 60, and 0.4 as 1.
    const std::string wait = dungeon::clockText(std::trunc(power_->getRecoverTime()) + 1);
    // Nothing comes back at the most, nor above it, where a gift or a purchase can take stamina: no count is shown.
    setText("sj", getPower() >= power_->getMaxPower() ? "" : kRecovery.format(power_->getRecoverPower(), wait));
}

void UnderCityMainUI::countDetailDown(float seconds) {
    // Only a clock above 0 is counted, so reaching 0 asks for the stamina once and not on every
    // later call. The text changes with the whole second: 12.3 to 11.9 redraws it, 12.9 to 12.3
    // does not.
    if (const float before = power_->getRecoverTime(); before > 0) {
        power_->setRecoverTime(std::max(0.0f, before - seconds));
        if (power_->getRecoverTime() == 0) {
            netGetPower();
        } else if (whole(before) != whole(power_->getRecoverTime())) {
            updateRecoverPowerTxt();
        }
    }
    if (const float before = detail_ ? detail_->getMopUpTime() : 0; before > 0) {
        detail_->setMopUpTime(std::max(0.0f, before - seconds));
        // Zero is tested apart, since going from 0.6 to 0 keeps the whole second at 0, and the
        // buttons would stay in their running state.
        if (detail_->getMopUpTime() == 0 || whole(before) != whole(detail_->getMopUpTime())) {
            updateMopUpButton();
        }
    }
}

void UnderCityMainUI::netGetPower() {
    NewSendHandler::sendNetMsg(power_, this);
}

void UnderCityMainUI::changeTicketNum(uint8_t runs) {
    // More runs than there are tickets leave none: wrapped round, the count would offer some 65,000.
    if (detail_) {
        detail_->setTicketNum(static_cast<uint16_t>(std::max(0, detail_->getTicketNum() - runs)));
        updateTicketInfo();
    }
}

void UnderCityMainUI::setMopUpInfo(uint32_t id, float seconds) {
    if (detail_ && detail_->getId() == id) {
        detail_->setMopUpTime(seconds);
        // A page that is not shown needs no redraw, as createDetailUI() does it at the end of the
        // next slide.
        if (showsDetail_) {
            updateMopUpButton();
        }
    }
    for (const auto& [quality, list] : lists_) {
        for (UnderCityChapterData& chapter : list->getChapterList()) {
            auto& items = chapter.getChapterItemList();
            if (const auto item = std::ranges::find(items, id, &UnderCityChapterItemData::getId); item != items.end()) {
                item->setMopUpTime(seconds);
            }
        }
    }
    updateMopUpTxtInList();
}

void UnderCityMainUI::doFinishMopUp() {
    if (detail_) {
        // A refusal carries seconds, not a text.
        NewSendHandler::sendNetMsg(new UnderCityFinishMopUpNetMsg(detail_->getId(), whole(detail_->getMopUpTime())),
                                   this, true, false);
    }
}

void UnderCityMainUI::onMopUpFinished(const UnderCityFinishMopUpNetMsg& reply) {
    request(new UnderCityListNetMsg(quality_));
    // Success sets the clock to 0; a refusal puts the seconds from the reply in place of the local
    // count.
    setMopUpInfo(reply.getId(), reply.succeeded() ? 0 : static_cast<float>(reply.getMopUpTime()));
}

void UnderCityMainUI::onDetailTouched(const std::string& name, const vl::UICompoment& touched) {
    const engine::Point at = touched.convertToWorldSpace({touched.getTouchX(), touched.getTouchY()});
    if (name == "hbt") {
        openTopUp();
    } else if (!detail_) {
        // Topping up needs no detail and is handled before this test; the branches below all rely
        // on detail_.
        return;
    } else if (name == "wcsd") {
        doFinishMopUp();
    } else if (name == "fbjl") {
        showChild(UnderCityStrategyUI::createUnderCityStrategyUI(detail_->getId(), detail_->getQualityNum(),
                                                                 detail_->getQuality(), at));
    } else if (name == kEnterButton || name == kMopUpButton) {
        if (!hasTickets()) {
            warn(kNoTickets);
        } else {
            name == kEnterButton ? openEntry(at) : openMopUp(at);
        }
    }
}

bool UnderCityMainUI::hasTickets() const {
    return detail_->getQuality() == 0 || detail_->getTicketNum() != 0;
}

void UnderCityMainUI::openEntry(engine::Point from) {
    if (getPower() < detail_->getExpendPower()) {
        confirm(kTooTired.text(), kTopUpAction, "feeback");
    } else {
        showChild(UnderCityDetailEnter::createEnterUI(detail_, from));
    }
}

void UnderCityMainUI::openMopUp(engine::Point from) {
    if (detail_->getQuality() == 0 && detail_->getTotalTicketNum() == 0) {
        // The mop-up window compares the tickets with at most 255 runs, so 9999 keeps its question
        // about a shortage from coming up. The number is written into detail_ itself, where other
        // readers see it too.
        detail_->setTicketNum(kUnlimitedTickets);
    }
    showChild(UnderCityDetailMopUp::createMopUpUI(detail_, from));
}

void UnderCityMainUI::openTopUp() {
    // Registered before the window opens, so that a purchase made in it is heard.
    engine::NotificationCenter::instance().addObserver(this, &UnderCityMainUI::reushStength, dungeon::kStaminaBought);
    UnderCityAddedStrength::openOver(*this);
}

void UnderCityMainUI::showChild(engine::Node* window) {
    if (window) {
        addComponent(window);
    }
}

void UnderCityMainUI::messageAction(ui::UIComponent*, ui::ActionEvent* event) {
    if (actionName(event) == kTopUpAction) {
        openTopUp();
    }
}

}  // namespace velora
