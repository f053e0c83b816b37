/*
 * Shows one finalist's flowers, eggs and support lines, and sends the player's support to the
 * server. Asking and giving use the same message type, so a successful reply to either lands in
 * onReceived, replaces reply_ and redraws the window through UpdateUI. A small confirmation window
 * reaches this one through the weak instance pointer. Once support has been sent, closing the
 * window makes the finals screen, if there is one, ask for its data again.
 */
#include "Classes/arena/ArenaRematchSupport.h"

#include "Classes/app/GameScene.h"
#include "Classes/arena/ArenaFinals.h"
#include "Classes/arena/ArenaKit.h"
#include "Classes/net/NewSendHandler.h"
#include "ui/Layout.h"
#include "ui/lists/RecycledRows.h"
#include "ui/scroll/UEPScrollPan.h"
#include "velorasoft/ui/UIScrollView.h"

namespace velora {
namespace {

constexpr const char* kLayout = "jingjichang/ui_jjc_zhichi.gui.xml";
constexpr const char* kRulesLayout = "jingjichang/ui_jjc_zhichi_gz.gui.xml";
constexpr const char* kConfirmLayout = "jingjichang/ui_jjc_zhichi_ts.gui.xml";
constexpr const char* kList = "hdk";
constexpr const char* kRow = "fj1";
constexpr int kHeadTag = 1;
constexpr size_t kLinesWithoutElasticity = 5;

enum State : uint8_t { kNoSupport = 0, kConfirmFirst = 2 };

engine::Weak<ArenaRematchSupport> instance;

}  // namespace

ArenaRematchSupport* ArenaRematchSupport::create(std::shared_ptr<_FinalList> finalist) {
    // init reads finalist_->roleId without a check, so a missing finalist has to be stopped here.
    if (!finalist) {
        return nullptr;
    }
    return engine::initialised(new ArenaRematchSupport(std::move(finalist)), &ArenaRematchSupport::init);
}

ArenaRematchSupport* ArenaRematchSupport::getInstance() {
    return instance;
}

ArenaRematchSupport::ArenaRematchSupport(std::shared_ptr<_FinalList> finalist) : finalist_(std::move(finalist)) {
    instance = this;
    NewSendHandler::listenTo<ArenaRematchSupportNetMsg>(this);
}

ArenaRematchSupport::~ArenaRematchSupport() {
    // refreshFinals_ is set when support is sent, not when it is accepted, so a refused request
    // leads to a refresh too. Several gifts in one visit cause a single refresh.
    if (ArenaFinals* finals = ArenaFinals::getInstance(); finals && refreshFinals_) {
        finals->reqFinalUI();
    }
}

bool ArenaRematchSupport::init() {
    request(new ArenaRematchSupportNetMsg(ArenaRematchSupportNetMsg::kAsk, finalist_->roleId));
    return true;
}

void ArenaRematchSupport::support(uint8_t kind) {
    refreshFinals_ = true;
    request(new ArenaRematchSupportNetMsg(kind, finalist_->roleId));
}

void ArenaRematchSupport::reqSupportPlayer() {
    support(ArenaRematchSupportNetMsg::kFirst);
}

void ArenaRematchSupport::onReceived(NormalNetMsg* message) {
    auto* reply = message->as<ArenaRematchSupportNetMsg>();
    if (!reply) {
        return;
    }
    if (!reply->succeeded()) {
        closeIfEmpty();
        return;
    }
    reply_ = reply;
    if (!getSurface() && !loadLayout(kLayout)) {
        return;
    }
    UpdateUI();
}

void ArenaRematchSupport::UpdateUI() {
    const ArenaRematchSupportNetMsg& reply = *reply_;
    setText("fwq", reply.getserverName());
    // The full name is taken to start with the server name and one separator. With a server name
    // of 3 bytes and a full name of 8, prefix is 4 and the last 4 bytes are shown. A full name no
    // longer than prefix gives an empty text, where substr would throw for a start past the end.
    const size_t prefix = reply.getserverName().size() + 1;
    setText("id", prefix < reply.getnname().size() ? reply.getnname().substr(prefix) : "");
    setText("xhs", reply.getroleFlower());
    setText("jds", reply.getroleEgg());
    setText("xhsl", reply.getflower());
    setText("jdsl", reply.getegg());
    if (engine::Node* face = getUENode("tx")) {
        // UpdateUI runs again for later replies, so the earlier face goes first or they would pile
        // up.
        face->removeChildByTag(kHeadTag);
        arena::addFace(face, finalist_->profession, finalist_->sex, kHeadTag);
    }
    setShown("btn11", reply.getstate() == kNoSupport);
    setShown("btn1", reply.getstate() != kNoSupport);

    vl::UIScrollView* list = arena::scrollView(*this, kList);
    engine::Node* pattern = arena::rowTemplate(*this, rowTemplate_, kRow);
    if (!list || !pattern) {
        return;
    }
    if (!rows_) {
        list->removeAllComponent(true);
        // The lines are read from the current reply_, so the callback made for the first reply
        // also serves later ones.
        rows_ = arena::listRows(*this, list, *pattern, kRow, 0, [this](const ui::NamedComponents& row, int index) {
            if (index < std::ssize(reply_->getLines())) {
                row.setText("nr", reply_->getLines()[index]);
            }
        });
    }
    list->setEnableElasticity(reply.getLines().size() > kLinesWithoutElasticity);
    list->lookAt(0, 0, false);
    rows_->setCount(static_cast<int>(reply.getLines().size()));
}

void ArenaRematchSupport::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "cxq") {
        openWindow(ArenaRematchSupportRule::create());
    } else if (name == "btn1") {
        // Only state 2 goes through the confirmation window; its button calls reqSupportPlayer,
        // which sends without looking at the state again.
        if (reply_ && reply_->getstate() == kConfirmFirst) {
            openWindow(ArenaRematchFirstSupport::create());
        } else {
            reqSupportPlayer();
        }
    } else if (name == "btn2") {
        support(ArenaRematchSupportNetMsg::kSecond);
    } else if (name == "close") {
        setClosed();
    }
}

bool ArenaRematchSupportRule::init() {
    return loadLayout(kRulesLayout);
}

void ArenaRematchSupportRule::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

bool ArenaRematchFirstSupport::init() {
    return loadLayout(kConfirmLayout);
}

void ArenaRematchFirstSupport::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "btn1") {
        // The support window may have gone by now; then nothing is sent and this window just
        // closes.
        if (ArenaRematchSupport* support = ArenaRematchSupport::getInstance()) {
            support->reqSupportPlayer();
        }
        setClosed();
    } else if (name == "but2" || name == "close") {
        setClosed();
    }
}

}  // namespace velora
