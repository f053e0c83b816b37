/*
 * Runs a dialog from the queue to its removal. `createUI` loads the layout, places the content,
 * dresses the buttons and may start the opening animation. A press goes through `answer` and
 * `itemAction` to the listener and then to `doClose`, while a timeout reaches `doClose` from
 * `update` without an answer. `leaving_` lets closing start only once, and `uiRemoved` finishes
 * it. `surface_` is null until the layout has loaded, so code that may run earlier has to test it.
 */
#include "Classes/gameui/dialogs/PopUpUI.h"

#include "Classes/gameui/dialogs/TopLayer.h"
#include "Classes/gameui/text/TextShow.h"
#include "Classes/gameui/windows/WindowShade.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Log.h"
#include "ui/decoder/UEEditDecode.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/uiedit/UEButton.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_tanchu.gui.xml";
constexpr const char* kOkButton = "but1";
constexpr const char* kCancelButton = "but2";
constexpr const char* kContentCanvas = "neikuang";

constexpr int kCancelIcon = 16;
constexpr int kOkIcon = 17;
constexpr int kLoneOkIcon = 48;

}  // namespace

bool PopUpUIBase::equal(const engine::Node* other) const {
    const auto* dialog = dynamic_cast<const PopUpUIBase*>(other);
    // Compares the listeners by identity; two dialogs without a listener match as well.
    return dialog && dialog->messageListener.get() == messageListener.get();
}

void PopUpUIBase::handOverReference() {
    // The exchange returns the old flag, so only the first call releases. A second one would give
    // up a reference that belongs to someone else.
    if (!std::exchange(referenceHandedOver_, true)) {
        autorelease();
    }
}

void PopUpUIBase::enqueue(DialogFrom from, int priority) {
    TopLayer::getInstance()->addQueMessage(std::make_unique<VLMessage>(this, messageListener, 0, priority, 0, from));
}

PopUpUI::Choice::Choice(const std::string& actionName)
    : name(actionName), action(engine::makeRef<ui::Action>(actionName)) {}

void PopUpUI::Choice::setIcon(IconInfo source, int frame) {
    // Drops the caption, because `dress` falls back to a default icon only where there is no text.
    text.clear();
    icon = std::move(source);
    iconIndex = frame;
}

void PopUpUI::Choice::setData(DialogData carried) {
    data = std::move(carried);
    // The action is given just the raw pointer, so `data` has to hold the object first and keep it
    // alive for the listener.
    action->setActionData(data.get());
}

void PopUpUI::Choice::showIconOn(vl_uiedit::UEButton& target) const {
    const auto picture = [this] {
        return ui::UEEditDecode::getInstance()->createUILayerImageFromAtlas(icon.atlas, icon.sprite,
                                                                            static_cast<uint16_t>(iconIndex));
    };
    target.setImgTextDown(picture());
    target.setImgTextUp(picture());
}

// A named choice with neither text nor icon takes the default frame: an OK button gets 17 beside a
// cancel button and 48 alone. A choice with no name and frame 0 is hidden.
void PopUpUI::Choice::dress(vl_uiedit::UEButton& target, int defaultIcon) {
    target.setVisible(isOffered());
    if (!text.empty()) {
        target.setText(text);
    } else if (iconIndex == 0 && !name.empty()) {
        setIcon({}, defaultIcon);
    }
    if (iconIndex != 0) {
        showIconOn(target);
    }
}

PopUpUI* PopUpUI::createPopUpUI(const std::string& okActionName, const std::string& cancelActionName,
                                const std::string& content, VLMessageListener* listener, int id) {
    return new PopUpUI(okActionName, cancelActionName, content, listener, id);
}

PopUpUI::PopUpUI(const std::string& okActionName, const std::string& cancelActionName, std::string content,
                 VLMessageListener* listener, int id)
    : id_(id), ok_(okActionName), cancel_(cancelActionName), content_(std::move(content)) {
    messageListener = listener;
}

void PopUpUI::setOkCancelString(const std::string& ok, const std::string& cancel) {
    ok_.text = ok;
    cancel_.text = cancel;
}

void PopUpUI::setOkIcon(const std::string& atlas, const std::string& sprite, int frame) {
    ok_.setIcon({atlas, sprite}, frame);
}

void PopUpUI::setCancelIcon(const std::string& atlas, const std::string& sprite, int frame) {
    cancel_.setIcon({atlas, sprite}, frame);
}

void PopUpUI::setShowAnimUI(bool show, engine::Point origin) {
    showAnim_ = show;
    animOrigin_ = origin;
}

void PopUpUI::setCloseTime(int seconds) {
    closeTime_ = static_cast<float>(seconds);
    scheduleUpdate();
}

void PopUpUI::setIsClosed(bool closed) {
    isClosed_ = closed;
    // Before the dialog is built only the flag is stored; `loadLayout` applies it to the new
    // surface.
    if (surface_) {
        surface_->setforceDisableAllTouch(closed);
    }
}

bool PopUpUI::equal(const engine::Node* other) const {
    const auto* dialog = dynamic_cast<const PopUpUI*>(other);
    // The id separates questions that otherwise have the same buttons, text and listener.
    return dialog && dialog->ok_.name == ok_.name && dialog->cancel_.name == cancel_.name &&
           dialog->content_ == content_ && dialog->id_ == id_ && PopUpUIBase::equal(other);
}

void PopUpUI::createUI() {
    // Comes before loading, so that the first reference is given up even when the layout fails.
    handOverReference();
    if (loadLayout(kLayout)) {
        arrangeButtons();
        startAppearing();
    }
}

bool PopUpUI::loadLayout(const std::string& path) {
    surface_ = ui::UEEditDecode::getInstance()->createFromFile(path);
    if (!surface_) {
        engine::logWarning("The dialog's layout %s cannot be read", path.c_str());
        doClose();  // or it would hold up the queue for ever
        return false;
    }
    addChild(surface_);
    // A question holds up all behind it until it is answered.
    WindowShade::layUnder(*this);
    surface_->setTouchListener(this);
    surface_->setforceDisableAllTouch(isClosed_);

    // Without this canvas the dialog still opens, but `contentText_` stays null.
    if (auto* canvas = surface_->getUENode(kContentCanvas)) {
        contentText_ = createContent(canvas->getWidth());
        contentText_->setAnchorPoint({0.5, 0.5});
        contentText_->setPosition(canvas->getContentSize().center());
        canvas->addChild(contentText_);
    }
    return true;
}

std::string PopUpUI::contentMarkup() const {
    return "<f size=\"26\">" + content_ + "</f>";
}

TextShow* PopUpUI::createContent(int width) {
    TextShow* text = TextShow::node(width);
    text->setUntrustedText(contentMarkup(), vl::TextAnchor::Center);
    return text;
}

void PopUpUI::arrangeButtons() {
    auto* okButton = surface_->find<vl_uiedit::UEButton>(kOkButton);
    auto* cancelButton = surface_->find<vl_uiedit::UEButton>(kCancelButton);
    if (!okButton || !cancelButton) {
        return;
    }
    const bool oneButton = !ok_.isOffered() || !cancel_.isOffered();
    ok_.dress(*okButton, oneButton ? kLoneOkIcon : kOkIcon);
    cancel_.dress(*cancelButton, kCancelIcon);
    if (oneButton) {
        // Whole coordinates are averaged: buttons at 100.6 and 301.2 give (100 + 301) / 2 = 200.5.
        const float middle = (std::trunc(okButton->getPositionX()) + std::trunc(cancelButton->getPositionX())) / 2;
        (ok_.isOffered() ? okButton : cancelButton)->setPositionX(middle);
    }
}

void PopUpUI::startAppearing() {
    // `appear_` then stays null, which makes `doClose` remove the dialog at once.
    if (!showAnim_) {
        return;
    }
    const engine::Size size = surface_->getContentSize();
    if (animOrigin_ == engine::Point()) {
        animOrigin_ = surface_->getPosition() + size.center();
    }
    setContentSize(size);
    appear_ = engine::Ref<UIAppear>::adopt(UIAppear::createScaleAnimationByPosition(this, size, animOrigin_, this));
    appear_->runAppearAnimation();
}

void PopUpUI::doClose() {
    if (std::exchange(leaving_, true)) {
        return;
    }
    if (appear_) {
        WindowShade::fadeAsItCloses(*this, appear_->removeSeconds());
        appear_->runRemoveAnimation();
    } else {
        // With no animation to wait for, the final step is called directly.
        uiRemoved(nullptr);
    }
}

void PopUpUI::uiRemoved(UIAppear*) {
    unscheduleUpdate();
    // The base version is named explicitly. This class's own `doClose` would return at once, since
    // `leaving_` is already set.
    PopUpUIBase::doClose();
}

void PopUpUI::update(float seconds) {
    // A limit of 0 means none, and a dialog on its way out must not time out as well.
    if (closeTime_ <= 0 || leaving_) {
        return;
    }
    // With a limit of 5 and ticks of 0.5 seconds, the tenth tick reaches 0 and closes the dialog.
    // The delegate and the time-over listener hear of it first; `messageListener` gets no action.
    closeTime_ -= seconds;
    if (closeTime_ <= 0) {
        timeOverDelegate(id_);
        if (timeOverListener_) {
            timeOverListener_->timeOver(id_);
        }
        doClose();
    }
}

void PopUpUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (!isClosed_ && (name == kOkButton || name == kCancelButton)) {
        answer(name == kOkButton ? kOk : kCancel);
    }
}

bool PopUpUI::answerBack() {
    // False tells the caller that this dialog has no way out to offer. Once cancel is offered the
    // result is true, even if the question stays open, so the key counts as handled.
    if (!cancel_.isOffered()) {
        return false;
    }
    if (!isClosed_ && !backKeepsOpen_) {
        answer(kCancel);
    }
    return true;
}

void PopUpUI::answer(Answer which) {
    if (leaving_) {  // a second tap while the dialog shrinks must not buy twice
        return;
    }
    // A handler may drop the last other reference to the dialog, yet members are still used below.
    const engine::KeepAlive held(this);
    buttonDelegate(this, which);
    // The event lives on the stack, so a listener must not keep its address.
    ui::ActionEvent event{this, which == kOk ? ok_.action : cancel_.action};
    itemAction(this, &event);
}

void PopUpUI::itemAction(ui::UIComponent* source, ui::ActionEvent* event) {
    if (messageListener) {
        messageListener->messageAction(source, event);
    }
    // Closing comes after the listener, which therefore still finds the dialog and its action data
    // in place.
    doClose();
}

}  // namespace velora
