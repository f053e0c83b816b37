/*
 * Runs the window of the tournament stage before the finals: the player's rank, the ranking list,
 * a chat line, a count-down and the button that queues for a duel. Each successful overview reply
 * is kept in rematchMsg_; createUI then sets texts and buttons by its state, and UpdatePlayerList
 * sets up the list, whose rows read the kept reply as they are filled. While the stage is open,
 * updateTime counts down once a second and closes the window on reaching zero.
 */
#include "Classes/arena/ArenaRematchUI.h"

#include "Classes/app/GameScene.h"
#include "Classes/gameui/menus/ChildMenuUI.h"
#include "Classes/gameui/windows/GotoUI.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jingjichang/ui_jjc_fs.gui.xml";
constexpr const char* kInfo = "fujian2";
constexpr const char* kRow = "fujian1";
constexpr const char* kList = "hdk";
constexpr const char* kChat = "dw2";
/// What the link to the speaker of a chat line sets: a size smaller than the line's own.
constexpr int kChatLinkSize = 16;
constexpr const char* kQueueButton = "fh1";
constexpr const char* kIdleButton = "fy1";
constexpr uint32_t kFinalsPlaces = 32;
constexpr size_t kScrollingRows = 6;
constexpr int kChatRoom = 11;
constexpr int kChatRoomPage = 50;

// Value 1 has no name here; it and other unlisted values take the default branch in createUI,
// which is the open stage.
enum State : uint8_t { kNotStarted = 0, kOver = 2, kClosed = 3, kFinalsBegun = 4 };

constexpr TextId kLevel = arena::text(2);
constexpr TextId kScore = arena::text(103);
constexpr TextId kClosesIn = arena::text(105);
constexpr TextId kOwnRank = arena::text(106);
constexpr TextId kStageOver = arena::text(107);
constexpr TextId kNotStartedYet = arena::text(108);
constexpr TextId kOpensSoon = arena::text(109);
constexpr TextId kOpen = arena::text(110);
constexpr TextId kThrough = arena::text(111);
constexpr TextId kOut = arena::text(112);
constexpr TextId kNoPlace = arena::text(113);
constexpr TextId kFinalsStarted = arena::text(120);

const NativeScreen kRoute({ArenaRematchUI::kFunction}, [](const ScreenRequest&) { return ArenaRematchUI::create(); });

}  // namespace

ArenaRematchUI::ArenaRematchUI() {
    NewSendHandler::listenTo<ArenaRematchUINetMsg>(this);
}

ArenaRematchUI::~ArenaRematchUI() {
    // The chat manager may already be gone when the window is destroyed. If it is there, the
    // listener is removed so that no chat line is sent to a dead window.
    if (ChatManager* chat = ChatManager::getInstance()) {
        chat->delChatListener(this);
    }
}

bool ArenaRematchUI::init() {
    reqUpdateMainUI();
    return true;
}

void ArenaRematchUI::reqUpdateMainUI() {
    request(new ArenaRematchUINetMsg);
}

void ArenaRematchUI::onReceived(NormalNetMsg* message) {
    if (auto* overview = message->as<ArenaRematchUINetMsg>()) {
        // A refused overview closes the window, while a refused reply of another type is passed
        // over here.
        overview->succeeded() ? onOverview(*overview) : setClosed();
    } else if (message->succeeded()) {
        message->dispatchTo(this, &ArenaRematchUI::onQueued);
    }
}

void ArenaRematchUI::onOverview(ArenaRematchUINetMsg& reply) {
    rematchMsg_ = &reply;
    countdown_ = vl::clampTo<uint32_t>(reply.gettime());  // a count-down below 0 is over
    createUI();
    UpdatePlayerList();
}

void ArenaRematchUI::createUI() {
    // Layout, chat line and chat listener are set up once; later replies only renew what follows.
    if (!getSurface()) {
        if (!loadLayout(kLayout)) {
            return;
        }
        if (engine::Node* canvas = getUECanvas(kChat)) {
            chat_.build(canvas, 0, {0, canvas->getContentSize().height / 2}, {0, 0.5f}, kChatLinkSize);
        }
        ChatManager::getInstance()->setChatListener(this);
    }
    const ArenaRematchUINetMsg& reply = *rematchMsg_;
    const ui::Descendants info(getUEFileNode(kInfo));
    arena::showNotice(info, reply.getnotice());
    if (info.getUELabel("xx2")) {
        info.setText("xx2", kOwnRank.format(reply.getRank()));
        // A reply with the finals begun hides this label, so it has to be shown again for the
        // other states.
        info.setShown("xx2", true);
    }
    setShown(kQueueButton, false);
    setShown(kIdleButton, true);
    switch (reply.getstate()) {
        case kNotStarted:
            info.setText("xx3", kNotStartedYet.text());
            info.setText("xx1", kOpensSoon.text());
            break;
        case kOver:
        case kClosed:
            info.setText("xx3", kStageOver.text());
            // Rank 32 still counts as through, rank 33 as out.
            info.setText("xx1", (reply.getRank() > kFinalsPlaces ? kOut : kThrough).text());
            break;
        case kFinalsBegun:
            info.setText("xx1", kFinalsStarted.text());
            info.setShown("xx2", false);
            break;
        default:
            info.setText("xx1", kOpen.text());
            setShown(kIdleButton, false);
            setShown(kQueueButton, true);
            schedule(&ArenaRematchUI::updateTime, 1);
    }
}

void ArenaRematchUI::UpdatePlayerList() {
    vl::UIScrollView* list = arena::scrollView(*this, kList);
    engine::Node* pattern = arena::rowTemplate(*this, rowTemplate_, kRow);
    if (!list || !pattern) {
        return;
    }
    if (!rows_) {
        list->removeAllComponent(true);
        rows_ = arena::listRows(*this, list, *pattern, kRow, 0, [this](const ui::NamedComponents& row, int index) {
            const std::vector<_RematchList>& entries = rematchMsg_->rows;
            // The first entry of the reply is not listed: row 0 shows entries[1], so with 10
            // entries the last valid index is 8.
            if (index + 1 >= std::ssize(entries)) {
                return;
            }
            const _RematchList& entry = entries[index + 1];
            row.setText("wz1", entry.rank);
            arena::showTier(row, entry.tierId);
            row.setText("wz3", entry.name);
            row.setText("wz4", kLevel.format(entry.level));
            row.setText("wz5", ArenaData::getPro(entry.profession));
            row.setText("wz6", kScore.format(entry.score));
        });
    }
    rowHeight_ = static_cast<int>(pattern->getContentSize().height);
    list->lookAt(0, 0, false);
    // Ten entries give 9 rows. ssize is signed, so an empty reply gives -1, which is raised to 0;
    // an unsigned size would wrap to a huge number.
    rows_->setCount(static_cast<int>(std::max<std::ptrdiff_t>(std::ssize(rematchMsg_->rows) - 1, 0)));
}

void ArenaRematchUI::updateTime(float) {
    // A count-down that starts at 0 does nothing here, so the window stays open. One that starts
    // at 2 shows 1, then 0, and closes on that second tick.
    if (countdown_ == 0) {
        return;
    }
    --countdown_;
    ui::Descendants(getUEFileNode(kInfo)).setText("xx3", kClosesIn.format(arena::clock(countdown_)));
    if (countdown_ == 0) {
        unschedule(&ArenaRematchUI::updateTime);
        setClosed();
    }
}

void ArenaRematchUI::lookSelf() {
    // Before the first overview there is no reply to read; a negative position is treated as
    // having no place.
    if (!rematchMsg_ || rematchMsg_->getposition1() < 0) {
        warn(kNoPlace);
        return;
    }
    // The size includes the unlisted first entry, so the view moves only from five listed rows on.
    // With a row height of 40 and position 7 it goes to 280.
    if (rematchMsg_->rows.size() >= kScrollingRows) {
        if (vl::UIScrollView* list = arena::scrollView(*this, kList)) {
            list->lookAt(0, static_cast<float>(rowHeight_ * rematchMsg_->getposition1()), false);
        }
    }
}

void ArenaRematchUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "cck") {
        lookSelf();
    } else if (name == kQueueButton) {
        queueUp(new PVPRemateRequestToQueueUp);
    } else if (name == "close") {
        setClosed();
    } else if (name == "anv1") {
        openWindow(ChildMenuUI::createChildMenuUI(kChatRoom, kChatRoomPage));
    }
}

}  // namespace velora
