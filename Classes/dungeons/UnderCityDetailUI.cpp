/*
 * Backs the windows from which a dungeon is entered or mopped up, and the box that asks a fee for
 * either. The base window draws the title, difficulty and awards out of a detail message, and
 * passes a begun mop-up to the book above it and to the listeners of eventResult before it closes.
 * The fee box keeps the server's reply, marks it as paid and sends that same object back when the
 * player agrees. A success closes the box and then the window that is its parent.
 */
#include "Classes/dungeons/UnderCityDetailUI.h"

#include "Classes/app/MainController.h"
#include "Classes/app/config/Money.h"
#include "Classes/dungeons/DungeonKit.h"
#include "Classes/dungeons/UnderCityMainUI.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/util/GameAtlas.h"
#include "Classes/gameui/windows/ClosesApart.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/items/ItemArt.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"
#include "Classes/net/NewSendHandler.h"
#include "Classes/player/records/UserData.h"
#include "Classes/world/GameWorld.h"
#include "platform/engine/text/Label.h"
#include "ui/Layout.h"
#include "velorasoft/core/math/Bounded.h"

namespace velora {
namespace {

constexpr int kTag = 1151;
constexpr float kAwardGap = 10;
constexpr TextId kPayToEnter = dungeon::text(608);
constexpr TextId kPayToMopUp = dungeon::text(609);
constexpr MarkupTextId kFeeQuestion{TextTable::UnderCity, 615};
constexpr TextId kFirstClear = dungeon::text(632);

}  // namespace

UnderCityDetailUI::UnderCityDetailUI() {
    MainController::userData->setRebon(true);
    setTag(kTag);
}

UnderCityDetailUI::~UnderCityDetailUI() {
    if (MainController::userData) {
        MainController::userData->setRebon(false);
    }
}

// Fails when there is no detail or the layout does not load. createUI is virtual and is therefore
// called from here, not from the constructor, where an override in a derived class would not be
// reached; it comes after loadLayout because it fills controls of the layout.
bool UnderCityDetailUI::initWith(UnderCityDetailNetMsg* detail, engine::Point from) {
    detail_ = detail;
    WindowShade::layUnder(*this, WindowShade::kDim);
    if (!detail || !loadLayout("fuben/ui_fb_jinru.gui.xml")) {
        return false;
    }
    getSurface()->setAnchorPoint({0.5f, 0.5f});
    getSurface()->setPosition(ui::UEEditDecode::getRealUsedScreenSize().center() -
                              ui::UEEditDecode::getRealOffetPoint());
    observeNotifications(this, &UnderCityDetailUI::onNotificated);
    growFrom(from);
    createUI();
    return true;
}

void UnderCityDetailUI::createUI() {
    setText("bt", detail_->getTitleName());
    dungeon::showDifficulty(*this, "fbnd", detail_->getQuality());
}

// The x of the next free place runs through the three calls, so an award that is left out leaves
// no gap. Experience and gold grow with the runs, the diamonds do not: 3 runs of 3,600 gold show
// 10,800.
void UnderCityDetailUI::showAwards(uint32_t runs, bool withDiamonds) const {
    if (detail_->getIsFirst()) {
        setText("rwjl", kFirstClear);
    }
    const engine::Node* caption = getUENode("rwjl");
    float x = caption ? caption->getPositionX() + caption->getContentSize().width : 0;
    // Widened before the multiplication, as a 32-bit product could wrap: 2,000,000,000 over 3 runs
    // is 6,000,000,000.
    x = createAwardContent(x, kExperience, uint64_t{detail_->getAwardExp()} * runs);
    x = createAwardContent(x, kGold, uint64_t{detail_->getAwardGold()} * runs);
    createAwardContent(x, kDiamonds, withDiamonds ? detail_->getAwardDiamond() : 0);
}

// Draws a picture and its figure from x on. With the gap of 10, a picture 30 wide at 100 puts the
// figure at 140, and a figure 50 wide makes the result 200. An amount of 0 draws nothing and gives
// x back unchanged.
float UnderCityDetailUI::createAwardContent(float x, Award type, uint64_t amount) const {
    engine::Node* row = getUENode("jl");
    if (amount == 0 || !row) {
        return x;
    }
    row->setVisible(true);
    // The picture's tag is the award's number and the figure's is ten times that, 1 to 3 against
    // 10 to 30, so the two never collide and a second call replaces what the first drew.
    row->removeChildByTag(type);
    row->removeChildByTag(type * 10);

    engine::Node* icon = atlas::picture(itemart::kGameSet, type == kExperience ? 17 : type == kGold ? 0 : 3);
    // The pictures differ in height (the experience word is shorter than the coins): each stands centred on the row's
    // middle, where its figure is, so the word and its figure read as one line.
    icon->setPosition(x, (row->getContentSize().height - icon->getContentSize().height) / 2);
    row->addChild(icon, 1, type);
    x += icon->getContentSize().width + kAwardGap;

    // A gain reads grouped, as every amount beside money does ("10,800").
    auto* figure = engine::Label::labelWithStringCBG(Money{vl::clampTo<int64_t>(amount)}.text(), itemart::kFont, 26, 4,
                                                     0xFFFFFF, 0);
    figure->setScaleY(-1);
    figure->setAnchorPoint({0, 0.5f});
    figure->setPosition(x, row->getContentSize().height / 2);
    row->addChild(figure, 1, type * 10);
    return x + figure->getContentSize().width + kAwardGap;
}

void UnderCityDetailUI::setSelectEffect(const ui::UEPFileNode* cell, bool on) {
    cell->setShown("bj", on);
    cell->setChecked("kt", on);
}

// With no world there is nothing to ask, and the resources count as present.
bool UnderCityDetailUI::checkRes() const {
    const GameWorld* world = GameWorld::current();
    return !world || !world->isNeedDownloadRes(detail_->getResourceLv(), true);
}

UnderCityMainUI* UnderCityDetailUI::getBook() const {
    return dynamic_cast<UnderCityMainUI*>(getParent());
}

void UnderCityDetailUI::showChild(engine::Node* window) {
    if (!window) {
        return;
    }
    addComponent(window);
    // A box laid over this window, as the fee's, whose cross would stand beside this window's own.
    const auto* box = dynamic_cast<const MenuController*>(window);
    const engine::Node* close = box ? box->offeredCloseControl() : nullptr;
    if (const engine::Node* own = offeredCloseControl(); close && own) {
        keepTheClosesApart(*window, *close, *own);
    }
}

// The book is found through the parent, so it is told before the window closes. Without a book the
// listeners still hear of the mop-up.
void UnderCityDetailUI::reportMopUp(const UnderCityMopUpNetMsg& reply) {
    if (UnderCityMainUI* book = getBook()) {
        book->changeTicketNum(reply.getNum());
        book->setMopUpInfo(reply.getId(), static_cast<float>(reply.getMopUpTime()));
    }
    eventResult(static_cast<int>(reply.getId()), vl::clampTo<int>(reply.getMopUpTime()));
    setClosed();
}

// Listeners get 0 seconds with the id here, where reportMopUp gives the time from the reply.
void UnderCityDetailUI::onNotificated(NotificationRefreshUnderCity& notification) {
    eventResult(static_cast<int>(notification.value), 0);
}

void UnderCityDetailUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

UnderCityPowerFeeUI* UnderCityPowerFeeUI::createUnderCityPowerFeeUI(NormalNetMsg* reply) {
    return engine::initialised(new UnderCityPowerFeeUI, &UnderCityPowerFeeUI::createUI, reply);
}

bool UnderCityPowerFeeUI::createUI(NormalNetMsg* reply) {
    if (!reply || !loadLayout("kuang/ui_tanchu1.gui.xml")) {
        return false;
    }
    // The fee is asked over the dungeon's screen, which waits for the answer.
    WindowShade::layUnder(*this);
    message_ = reply;
    uint32_t fee = 0;
    // The reply is tried as both kinds of request; a cast that does not fit gives null and changes
    // nothing, so for another message the fee stays 0 and the button keeps the layout's caption.
    // The mark goes on the reply itself, which message_ holds and a touch sends.
    const auto markPaid = [&](auto* request, TextId caption) {
        if (request) {
            request->setEnterType(1);
            fee = request->getFee();
            setText("but1", caption);
        }
    };
    markPaid(reply->as<UnderCityEnterNetMsg>(), kPayToEnter);
    markPaid(reply->as<UnderCityMopUpNetMsg>(), kPayToMopUp);

    if (vl::UICompoment* content = getUENode("neikuang")) {
        TextShow* question = TextShow::node(content->getWidth());
        question->setXMLText(kFeeQuestion.format(dungeon::diamonds(fee)));
        content->addChild(question);
    }
    if (ui::UEPButton* button = getUEButton("but1")) {
        TextShow* price = TextShow::node(button->getWidth());
        price->setXMLText(GameMarkup("<f>" + dungeon::diamonds(fee).text() + "</f>"), vl::TextAnchor::Center);
        price->setAnchorPoint({0, 1});
        price->setPosition(0, button->getContentSize().height / 2);
        button->addChild(price);
        button->setTextOffet(0, 10);
    }
    return true;
}

void UnderCityPowerFeeUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "but1" && (message_->as<UnderCityEnterNetMsg>() || message_->as<UnderCityMopUpNetMsg>())) {
        // Only an entry or a mop-up is paid for.
        NewSendHandler::sendNetMsg(message_, this, true, true);
    }
}

// A refusal leaves the box open, so the player can press the button again.
void UnderCityPowerFeeUI::onReceived(NormalNetMsg* message) {
    if (!message->succeeded()) {
        return;
    }
    setClosed();
    if (auto* window = dynamic_cast<UnderCityDetailUI*>(getParent())) {
        const auto* mopUp = message->as<UnderCityMopUpNetMsg>();
        // reportMopUp closes the window too, after passing on the reply; an entry has nothing to
        // report.
        mopUp ? window->reportMopUp(*mopUp) : window->setClosed();
    }
}

}  // namespace velora
