#include "Classes/gameui/windows/MenuController.h"

#include <algorithm>
#include <climits>

#include "Classes/app/media/SoundController.h"
#include "Classes/gameui/dialogs/PopUpUI.h"
#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "Classes/net/NewSendHandler.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/TouchDispatcher.h"
#include "platform/engine/input/TouchRouter.h"
#include "platform/engine/services/NotificationCenter.h"
#include "ui/components/LayoutComponent.h"
#include "ui/decoder/ScreenFollow.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/forms/VLForm.h"
#include "ui/lists/RecycledRows.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr Sound kSlideIn{50};
constexpr Sound kSlideOut{51};
constexpr const char* kOpeningTimer = "opening";
/// The way out of a panel that a window holds over its own layout.
constexpr const char* kPanelClose = "close";
/// A window that asks once its appear animation is over does so in that animation's last frame or the one after.
constexpr int kOpeningFramesPastAppear = 2;

/// Whether the player sees the node: it and what holds it are shown, up to the window.
bool isShownWithin(const engine::Node* node, const engine::Node* window) {
    for (; node && node != window; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return node == window;
}

void playSoundOf(const UIAppear* appear, Sound sliding, Sound scaling) {
    if (dynamic_cast<const LeftRightAppear*>(appear)) {
        playSound(sliding);
    } else if (dynamic_cast<const ScaleAppear*>(appear)) {
        playSound(scaling);
    }
}

/// The question drawn in front of all else that `holder` holds at any depth, such as one that a window's button lays
/// over it; null when none shows. One on its way out has had its answer already.
PopUpUIBase* frontQuestionWithin(const engine::Node& holder) {
    std::vector<engine::Node*> held(holder.getChildren().begin(), holder.getChildren().end());
    std::ranges::stable_sort(held, {}, &engine::Node::getZOrder);
    for (auto child = held.rbegin(); child != held.rend(); ++child) {
        const auto* window = dynamic_cast<const MenuController*>(*child);
        if (!(*child)->isVisible() || (window && window->isLeaving())) {
            continue;
        }
        if (auto* question = dynamic_cast<PopUpUIBase*>(*child)) {
            if (!question->isLeaving()) {
                return question;
            }
        } else if (PopUpUIBase* inner = frontQuestionWithin(**child)) {
            return inner;
        }
    }
    return nullptr;
}

}  // namespace

MenuController::~MenuController() {
    NewSendHandler::removeNetMsgListener(this);
    if (TopLayer* top = TopLayer::existing()) {
        top->removeQueMessageListener(this);
    }
}

bool MenuController::loadLayout(const std::string& path) {
    ui::UESurfaceNode* surface = ui::UEEditDecode::getInstance()->createFromFile(path);
    if (!surface) {
        engine::logWarning("The window's layout %s cannot be read", path.c_str());
        return false;
    }
    surface_ = surface;
    // The lists lay in the panes of the layout before.
    lists_.clear();
    screen_ = ui::seenScreen();
    surface->setTouchListener(this);
    addChild(surface);
    setContentSize(surface->getContentSize());
    // A layout that takes every touch holds the HUD and the windows behind out of play: the shade, under the window
    // and not in its layout, which clips to its frame, tells the player so, rather than leave parts of them beside the
    // window's edges that look live and take no tap.
    WindowShade::layUnderWhileModal(*this);
    return true;
}

vl_uiedit::UEComponent* MenuController::getUENode(const std::string& name) const {
    return surface_ ? surface_->getUENode(name) : nullptr;
}

void MenuController::growFromTouch() {
    growFrom(engine::TouchRouter::instance().getTouchingPoint());
}

void MenuController::growFrom(engine::Point point) {
    appearWith(UIAppear::createScaleAnimationByPosition(this, getContentSize(), point, this));
}

void MenuController::appearWith(UIAppear* appear) {
    appear_ = engine::Ref<UIAppear>::adopt(appear);
    appear->runAppearAnimation();
}

void MenuController::setClosed() {
    if (std::exchange(leaving_, true)) {
        return;
    }
    if (appear_) {
        // Asked while the window still takes the touches, by which its shade lies.
        WindowShade::fadeAsItCloses(*this, appear_->removeSeconds());
    }
    setEnableChildren(false);
    if (appear_) {
        appear_->runRemoveAnimation();
    } else {
        setClosedNoAppear();
    }
}

void MenuController::closeAsThePlayerDoes() {
    const engine::KeepAlive held(this);
    // A question laid in the window, by its own buttons or by a window that it holds, takes every touch until it is
    // answered: the key answers it as its cancel does, and leaves the window beneath, as the cancel would. One that
    // offers no cancel waits for its answer.
    if (PopUpUIBase* question = frontQuestionWithin(*this)) {
        question->answerBack();
        return;
    }
    // As the player's finger would: a control whose touch another window has taken, such as the close of a window
    // beside an item's detail, acts for that window.
    vl_uiedit::UEComponent* control = heldCloseControl();
    if (!control) {
        control = offeredCloseControl();
    }
    // A window that it holds in front and that takes the finger there, such as a harvest that closes at any touch,
    // has the key: the finger can reach nothing behind it.
    if (MenuController* front = heldWindowTakingTheTouchOf(control)) {
        front->closeAsThePlayerDoes();
        return;
    }
    if (control) {
        ui::routing::release(control);
        return;
    }
    const bool hasOne =
        std::ranges::any_of(closeControls(), [this](const std::string& name) { return getUENode(name); });
    if (!hasOne && !leavesOnlyByItsControls()) {
        setClosed();
    }
}

vl_uiedit::UEComponent* MenuController::offeredCloseControl() const {
    for (const std::string& name : closeControls()) {
        if (vl_uiedit::UEComponent* control = getUENode(name);
            control && control->isEnable() && isShownWithin(control, this)) {
            return control;
        }
    }
    return nullptr;
}

MenuController* MenuController::heldWindowTakingTheTouchOf(const vl_uiedit::UEComponent* control) {
    if (!control) {
        return nullptr;
    }
    // Where `ui::routing::release` lifts the finger, asked of the game's touch dispatch. The window that takes it is
    // the outermost one that holds the taker and not the control.
    const engine::Point middle = control->convertToWorldSpace(control->getContentSize().center());
    MenuController* front = nullptr;
    for (engine::Node* node = engine::TouchDispatcher::instance().takerAt(middle); node; node = node->getParent()) {
        if (node == control || node->findChildRecursion(control)) {
            const bool within = node == this || findChildRecursion(node);
            return within && front && front->isVisible() && !front->isLeaving() && !front->passesOverWindows()
                       ? front
                       : nullptr;
        }
        if (auto* window = dynamic_cast<MenuController*>(node)) {
            front = window;
        }
    }
    return nullptr;
}

vl_uiedit::UEComponent* MenuController::heldCloseControl() const {
    // What this window holds over itself is in front of it when it offers a way out of its own: a window, such as a
    // pop-up, by its close controls or by what it holds in turn, and a panel of another layout, or a script's form such
    // as the mall's purchase question, by its "close"; a page of a frame leaves by its frame's.
    const auto panelClose = [this](ui::UESurfaceNode* panel) -> vl_uiedit::UEComponent* {
        if (!panel || panel == surface_.get() || !panel->isVisible() || panel->getClose()) {
            return nullptr;
        }
        vl_uiedit::UEComponent* control = panel->getUENode(kPanelClose);
        return control && control->isEnable() && isShownWithin(control, panel) ? control : nullptr;
    };
    std::vector<engine::Node*> held(getChildren().begin(), getChildren().end());
    std::ranges::stable_sort(held, {}, &engine::Node::getZOrder);
    for (auto child = held.rbegin(); child != held.rend(); ++child) {
        if (auto* inner = dynamic_cast<MenuController*>(*child)) {
            if (!inner->isVisible() || inner->isLeaving()) {
                continue;
            }
            if (vl_uiedit::UEComponent* control = inner->heldCloseControl()) {
                return control;
            }
            if (vl_uiedit::UEComponent* control = inner->offeredCloseControl()) {
                return control;
            }
        } else if (auto* form = dynamic_cast<ui::VLForm*>(*child)) {
            if (vl_uiedit::UEComponent* control = form->isVisible() ? panelClose(form->getSurfaceNode()) : nullptr) {
                return control;
            }
        } else if (vl_uiedit::UEComponent* control = panelClose(dynamic_cast<ui::UESurfaceNode*>(*child))) {
            return control;
        }
    }
    return nullptr;
}

void MenuController::setClosedNoAppear() {
    const engine::KeepAlive held(this);
    if (auto* form = dynamic_cast<VLFormBase*>(getParent())) {
        form->childRemoved(this);
    }
    safeRemoveFromParent(true);
    closeDelegate(this);
}

void MenuController::closeIfEmpty() {
    // Without a layout there is nothing to see and no button to close the window by, and while it stays it counts as
    // an open window: the tutorial, stories and notices wait until none is open.
    if (!getSurface()) {
        // A reply that comes while it leaves must not build it after all.
        NewSendHandler::removeNetMsgListener(this);
        setClosed();
    }
}

void MenuController::onAsked(NormalNetMsg* request) {
    // Those answered stay listed: a window that had its answer to one question is in use beside the others.
    std::erase_if(askedOpening_, [&](const Asked& asked) { return asked.request == request; });
    if (opening_ && !askingAside_) {
        askedOpening_.push_back({request, request->getAnswerCount(), NewSendHandler::isJoining()});
    }
}

std::vector<uint16_t> MenuController::awaitedReplies() const {
    std::vector<uint16_t> types;
    for (const Asked& asked : askedOpening_) {
        if (!asked.answered()) {
            types.push_back(asked.request->getResponseType());
        }
    }
    return types;
}

void MenuController::onUnanswered(NormalNetMsg* request) {
    // Whatever the window built meanwhile, it shows less than it asked for, and may have nothing to close it by; while
    // it stays it counts as an open window, which holds back the task pop-ups, guides and stories.
    const auto asked = std::ranges::find(askedOpening_, request, [](const Asked& each) { return each.request.get(); });
    if (asked == askedOpening_.end()) {
        return;
    }
    const bool answered = asked->answered();
    const bool besideAnAnswer =
        !asked->joined && getSurface() && NewSendHandler::isAgedOut(request) &&
        std::ranges::any_of(askedOpening_, [&](const Asked& other) { return &other != &*asked && other.answered(); });
    askedOpening_.erase(asked);
    if (!answered && !besideAnAnswer) {
        closeUnanswered();
    }
}

void MenuController::closeUnanswered() {
    if (leaving_) {
        return;
    }
    // A reply that comes while it leaves must not build it after all. The player hears why it went, also when the
    // spinner had been closed early by something else.
    NewSendHandler::removeNetMsgListener(this);
    warnNoAnswer();
    setClosed();
}

void MenuController::startAppear(UIAppear* appear) {
    playSoundOf(appear, kSlideIn, Sound::UiGo);
}

void MenuController::uiRemoved(UIAppear* appear) {
    if (appear == appear_) {
        setClosedNoAppear();
    }
    playSoundOf(appear, kSlideOut, Sound::UiBack);
}

void MenuController::hideClosed() {
    leaving_ = true;
    setVisible(false);
}

void MenuController::update(float /*seconds*/) {
    // The window added last shows again once one that hid the others in its place has gone. One that has closed by
    // hiding, and stays until its scene goes, is not brought back.
    if (getChildren().empty() || getChildren().back()->isVisible()) {
        return;
    }
    engine::Node* last = getChildren().back().get();
    if (const auto* window = dynamic_cast<const MenuController*>(last); !window || !window->isLeaving()) {
        last->setVisible(true);
    }
}

void MenuController::onEnter() {
    VLFormBase::onEnter();
    if (!screen_) {
        screen_ = ui::seenScreen();
    }
    engine::NotificationCenter::instance().addObserver(this, &MenuController::followScreen,
                                                       engine::kEventScreenResized);
    if (opening_) {
        schedule(kOpeningTimer, 0, [this](float) { countOpening(); });
    }
}

void MenuController::countOpening() {
    framesPastAppear_ = isShowAppear() ? 0 : framesPastAppear_ + 1;
    if (framesPastAppear_ >= kOpeningFramesPastAppear) {
        opening_ = false;
        unschedule(kOpeningTimer);
    }
}

void MenuController::followScreen(engine::Object*) {
    const engine::Rect after = ui::seenScreen();
    const engine::Rect before = std::exchange(*screen_, after);
    if (!followsScreenAlone()) {
        return;
    }
    for (const engine::Node* outer = getParent(); outer; outer = outer->getParent()) {
        const auto* window = dynamic_cast<const MenuController*>(outer);
        if (window && window->followsScreenAlone()) {
            return;
        }
    }
    ui::followScreen(*this, before, after);
}

void MenuController::onExit() {
    unscheduleAll();
    stopAllActions();
    engine::NotificationCenter::instance().removeAllObservers(this);
    leaving_ = false;
    VLFormBase::onExit();
}

void MenuController::request(NormalNetMsg* message, bool wait) {
    NewSendHandler::sendNetMsg(message, this, wait, true);
}

void MenuController::requestQuietly(NormalNetMsg* message) {
    NewSendHandler::sendNetMsg(message, this);
}

void MenuController::requestAndLeave(NormalNetMsg* message, bool wait) {
    // A message that expects no reply is gone once it is sent.
    const bool answered = message->getResponseType() != 0;
    NewSendHandler::sendNetMsg(message, this, wait, true);
    if (answered) {
        NewSendHandler::outliveAsker(message);
    }
}

void MenuController::requestAside(NormalNetMsg* message) {
    askingAside_ = true;
    request(message);
    askingAside_ = false;
}

void MenuController::requestForItself(NormalNetMsg* message) {
    askingAside_ = true;
    NewSendHandler::sendNetMsg(message, this, true, false);
    NewSendHandler::askedForItself(message);
    askingAside_ = false;
}

PopUpUI* MenuController::confirm(const std::string& question, const std::string& okAction,
                                 const std::string& cancelAction, int id) {
    PopUpUI* dialog = PopUpUI::createPopUpUI(okAction, cancelAction, question, this, id);
    dialog->enqueue();
    return dialog;
}

PopUpUI* MenuController::confirm(const std::string& question, std::function<void()> onOk) {
    // Under names that no window's messageAction knows.
    PopUpUI* dialog = confirm(question, "confirmed", "declined");
    dialog->buttonDelegate += [window = engine::Weak(this), onOk = std::move(onOk)](ui::UIComponent*, int answer) {
        if (window && answer == PopUpUI::kOk) {
            const engine::KeepAlive held(window.get());
            onOk();
        }
    };
    return dialog;
}

vl_uiedit::UEComponent* MenuController::copyTemplate(const std::string& name, int tag) const {
    return ui::UEEditDecode::getInstance()->copyWithSurface(surface_, name, tag);
}

MenuController::FilledList::FilledList() = default;
MenuController::FilledList::~FilledList() = default;

ui::RecycledRows* MenuController::fillList(const std::string& paneName, const std::string& templateName, size_t count,
                                           FillRow fill, engine::Point firstPlace) {
    const auto* pane = find<vl_uiedit::UEScrollPan>(paneName);
    if (!pane) {
        return nullptr;
    }
    FilledList& list = lists_[paneName];
    list.fill = std::move(fill);
    if (!list.rows) {
        vl::UIScrollView* view = pane->getUIScrollView();
        // The template may lie in the pane, and what the pane held before gives way to the list.
        view->removeAllComponent();
        list.rows = std::make_unique<ui::RecycledRows>(
            view, firstPlace,
            [this, templateName](int tag) -> engine::Node* { return copyTemplate(templateName, tag); },
            [&list](engine::Node& row, int index) {
                if (list.fill) {
                    list.fill(ui::Descendants(&row), index);
                }
            });
    }
    list.rows->setCount(static_cast<int>(std::min<size_t>(count, INT_MAX)));
    return list.rows.get();
}

}  // namespace velora
