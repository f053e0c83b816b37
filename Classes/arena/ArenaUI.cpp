/*
 * Shows the arena's overview from a single reply and lets the player queue for a fight. create()
 * sends the request, and onOverview() keeps the reply, lends its data to init() for the drawing
 * and then clears that pointer. The list's rows are filled later, as they are needed, so they read
 * the ranks from the kept reply instead. A player who has entered the ranking sees the list and
 * the next rank; another sees how many fights are still needed. The rules page at the end is a
 * separate window with no data of its own.
 */
#include "Classes/arena/ArenaUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/app/MainController.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/gameui/windows/HoldTheHudBack.h"
#include "Classes/player/records/UserData.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UELabel.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jingjichang/ui_jingjichang.gui.xml";
constexpr const char* kRulesLayout = "jingjichang/ui_jingjichang2.gui.xml";
constexpr const char* kList = "hdk";
constexpr const char* kRow = "1";
constexpr const char* kQueueButton = "fh1";
constexpr const char* kBody = "totalcontainers";
// Marks the text shown when nobody is first, so that it can be found again, removed, or not added
// twice.
constexpr int kPlaceholderTag = 998;
constexpr float kListTop = 5;
constexpr int kPlaceholderBorder = 8;

constexpr TextId kRank = arena::text(1);
constexpr TextId kLevel = arena::text(2);
constexpr MarkupTextId kNobodyFirst{TextTable::Arena, 16};

// Constructing this object is what ties the function number to the window; nothing else here uses
// its name.
const NativeScreen kRoute({ArenaUI::kFunction}, [](const ScreenRequest&) { return ArenaUI::create(); });

// The row's rank followed by the five labels of fillPerson(). rowColors_ is filled and read in
// this same order.
const char* const kRowLabels[] = {"wz1", "wz3", "wz4", "wz5", "wz6", "wz8"};

/// The name, sex, level, profession and score of a row, in that order of labels.
void fillPerson(const ui::NamedComponents& layout, const _RankList& entry, const char* const (&labels)[5]) {
    layout.setText(labels[0], entry.name);
    layout.setText(labels[1], ArenaData::getSex(entry.sex));
    layout.setText(labels[2], kLevel.format(entry.level));
    layout.setText(labels[3], ArenaData::getPro(entry.profession));
    layout.setText(labels[4], entry.score);
}

}  // namespace

ArenaUI* ArenaUI::create() {
    auto* screen = engine::make<ArenaUI>();
    // The window has no layout yet; init() does its work when the reply reaches onOverview().
    screen->request(new ArenaNetMessage);
    return screen;
}

ArenaUI::~ArenaUI() {
    if (MainController::userData) {
        MainController::userData->setIsQueueMode(false);
    }
}

bool ArenaUI::init() {
    // The drawing below reads arenaData_ without checking it, so nothing may be built before it is
    // set.
    if (!arenaData_ || !loadLayout(kLayout)) {
        return false;
    }
    getSurface()->setTouchEnable(false);
    // Its frame cannot stand clear of the HUD on a small or a wide screen, where the HUD's buttons stand out from
    // under its edges: it takes the touches beside itself and lays its shade, so that no half of a button is left to
    // tap.
    holdTheHudBack(*this);
    for (const char* canvas : {kBody, "nk", "nk3"}) {
        setEnabled(canvas, false);
    }
    setEnabled("root", true);
    setShown(kList, false);
    setEnabled(kList, false);
    growFromTouch();
    drawTopOneInfo();
    drawSelfInfo();
    return true;
}

void ArenaUI::onReceived(NormalNetMsg* message) {
    if (message->succeeded()) {
        message->dispatchTo(this, &ArenaUI::onOverview, &ArenaUI::onQueued);
    } else if (message->as<ArenaNetMessage>()) {
        // Only a failed overview matters here, as it leaves the window with nothing to show. A
        // failed queue request leaves the window as it is.
        closeIfEmpty();
    }
}

void ArenaUI::onOverview(ArenaNetMessage& overview) {
    // Kept before init(), because the row callback set up in createList() reads the ranks through
    // it.
    overview_ = &overview;
    setArenaData(overview.getArenaData());
    init();
    // The pointer belongs to the reply and is valid for this call only; cleared, it makes a later
    // init() return false instead of drawing old data.
    arenaData_ = nullptr;
    // init() may have failed to load the layout, so the surface is tested before the queue button
    // is hidden.
    if (getSurface() && overview.getIsOpen() == 0) {
        setShown(kQueueButton, false);
    }
}

void ArenaUI::drawTopOneInfo() {
    const _RankList* top = arenaData_->getTopRank();
    if (!top) {
        return;
    }
    engine::Node* body = getUECanvas(kBody);
    // A first record with an empty name means that nobody holds the place yet, and the placeholder
    // is shown instead.
    if (!top->name.empty()) {
        if (body) {
            body->removeChildByTag(kPlaceholderTag);
        }
        setShown("zqk", true);
        arena::showGrade(*this, "wz2", top->rankPicId);
        fillPerson(*this, *top, {"wz3", "wz4", "wz5", "wz6", "wz8"});
        return;
    }
    setShown("zqk", false);
    const engine::Node* frame = getUECanvas("zqk");
    const engine::Node* picture = getUEImageBox("wz");
    // The last test keeps a second placeholder from being laid over the first.
    if (!body || !frame || !picture || body->getChildByTag(kPlaceholderTag)) {
        return;
    }
    TextShow* placeholder =
        TextShow::node(static_cast<int>(picture->getContentSize().width), kPlaceholderBorder, vl::COLOR_BLACK);
    placeholder->setXMLText(GameMarkup(kNobodyFirst.text()));
    placeholder->setAnchorPoint({0, 0.5f});
    // Puts the text to the right of the picture, centred on the frame: with a frame at (20, 300)
    // that is 60 high and a picture 80 wide, it starts at (110, 332).
    placeholder->setPosition(frame->getPositionX() + picture->getContentSize().width + 10,
                             frame->getPositionY() + frame->getContentSize().height / 2 + 2);
    body->addChild(placeholder, 0, kPlaceholderTag);
}

void ArenaUI::drawSelfInfo() {
    setShown("bsk1", false);
    setEnabled("bsk1", false);
    // Everything that depends on the player's standing is hidden first, and each branch then shows
    // only its own part.
    for (const char* name : {"jxk", "dq3", "tx2", "tx1", "dq2", "dq4", "nk3"}) {
        setShown(name, false);
    }
    if (arenaData_->getIsEnterRank() != 0) {
        for (const char* name : {"dq3", "tx1", "tx2", "jxk", "dq2", "dq4"}) {
            setShown(name, true);
        }
        setText("dq2", arenaData_->getCurRankName());
        setText("dq4", arenaData_->getNeedRankScore());
        setText("tx2", arenaData_->getNextRankName());
        createList();
    } else {
        for (const char* name : {"bsk1", "nk3", "czm", "cvc"}) {
            setShown(name, true);
        }
        setText("cvc", arenaData_->getNeedBattleNum());
        if (const _RankList* own = arenaData_->getMyRank()) {
            fillPerson(*this, *own, {"gf1", "gf2", "gf3", "gf4", "gf6"});
        }
    }
    // The closing time and both grades are set for ranked and unranked players alike.
    setText("dq6", arenaData_->getRankOverTime());
    arena::showGrade(*this, "jxk", arenaData_->getNextRankPicId());
    arena::showGrade(*this, "dq1", arenaData_->getCurRankPicId());
}

void ArenaUI::createList() {
    vl::UIScrollView* list = arena::scrollView(*this, kList);
    engine::Node* pattern = getUENode(kRow);
    // The list was hidden by init() and stays so when there is nothing to put in it.
    if (arenaData_->getRankList().empty() || !list || !pattern) {
        return;
    }
    rowColors_.clear();
    for (const char* label : kRowLabels) {
        const auto* found = ui::Descendants(pattern).find<vl_uiedit::UELabel>(label);
        const engine::Label* text = found ? found->getLabel() : nullptr;
        // A missing label still adds a colour, white, or the later colours would slip to the wrong
        // labels. The top byte makes the colour opaque: 0x336699 becomes 0xFF336699.
        rowColors_.push_back(text ? vl::Color::fromARGB(0xFF000000 | text->getColor().toRGB()) : vl::COLOR_WHITE);
    }
    // Each reply lays the window out anew, with a new list, which may hold the template.
    const engine::Ref<engine::Node> kept(pattern);
    for (const auto& component : list->getComponents()) {
        if (component.get() == pattern) {
            // The template must not stay in the list as a row of its own. The loop ends right
            // after, since the removal may change what it walks through.
            list->removeComponent(pattern, false);
            break;
        }
    }
    rows_ = arena::listRows(*this, list, *pattern, kRow, kListTop, [this](const ui::NamedComponents& row, int index) {
        const auto& ranks = overview_->getArenaData()->getRankList();
        // Rows set up for a longer reply may ask for an index that the present one lacks: with 7
        // ranks, index 7 is left unfilled.
        if (index < std::ssize(ranks)) {
            createListItem(row, *ranks[index]);
        }
    });
    rows_->setCount(static_cast<int>(arenaData_->getRankList().size()));
    setShown(kList, true);
}

void ArenaUI::createListItem(const ui::NamedComponents& row, const _RankList& entry) const {
    row.setText("wz1", kRank.format(entry.rank));
    fillPerson(row, entry, {"wz3", "wz4", "wz5", "wz6", "wz8"});
    // A row shown before for the player may be filled for another.
    for (size_t label = 0; label < std::size(kRowLabels) && label < rowColors_.size(); ++label) {
        // The colour is set for both cases, as a reused row would otherwise keep the yellow of the
        // player's own entry.
        row.setTextColor(kRowLabels[label], entry.isSelf == 1 ? vl::COLOR_YELLOW : rowColors_[label]);
    }
    arena::showGrade(row, "wz2", entry.rankPicId);
}

void ArenaUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    } else if (name == "sxxq") {
        addComponent(ArenaDetailUI::create(), false);
    } else if (name == kQueueButton) {
        queueUp(new PVPRequestToQueueUp);
    }
}

ArenaDetailUI* ArenaDetailUI::create() {
    auto* page = engine::make<ArenaDetailUI>();
    // The rules need no reply, so the page is laid out at once.
    page->init();
    return page;
}

bool ArenaDetailUI::init() {
    if (!loadLayout(kRulesLayout)) {
        return false;
    }
    growFromTouch();
    return true;
}

void ArenaDetailUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

}  // namespace velora
