/*
 * A variant of the dialog with one OK button and a close button, whose text can change while it
 * shows. `update` runs from construction on and takes new text from a content source or, without
 * one, from a countdown; an arena dialog then writes its waiting times. New text goes through
 * `showMarkup`, which skips layout when nothing has changed. Answers, timeouts and closing come
 * from the base class.
 */
#include "Classes/gameui/dialogs/PopUpUI2.h"

#include "Classes/app/config/TextId.h"
#include "Classes/gameui/text/TextShow.h"
#include "ui/decoder/UESurfaceNode.h"
#include "velorasoft/core/math/Bounded.h"
#include "velorasoft/uiedit/UEButton.h"

namespace velora {
namespace {

constexpr const char* kLayout = "kuang/ui_tanchu1.gui.xml";
constexpr const char* kOkButton = "but1";
constexpr const char* kCloseButton = "close";

constexpr TextId kOkCaption{TextTable::Menu, 143};
constexpr TextId kWaitedFor{TextTable::Arena, 5};
constexpr TextId kWaitedAndExpected{TextTable::Arena, 17};
constexpr TextId kUnknownWait{TextTable::Arena, 18};

constexpr int kLongestWaitMinutes = 120;

}  // namespace

PopUpUI2* PopUpUI2::createPopUpUI(const std::string& okActionName, const std::string& content,
                                  VLMessageListener* listener, PopUpContentChange* change, int id) {
    return new PopUpUI2(okActionName, content, listener, change, id);
}

PopUpUI2* PopUpUI2::createPopUpUIWithTime(const std::string& okActionName, const std::string& format, unsigned seconds,
                                          VLMessageListener* listener, int id) {
    // Formats the starting value at once, so the dialog opens with a number before its first tick.
    PopUpUI2* dialog = createPopUpUI(okActionName, vl::stringFormat(format, seconds), listener, nullptr, id);
    dialog->countdownFormat_ = format;
    dialog->countdown_ = static_cast<float>(seconds);
    return dialog;
}

PopUpUI2* PopUpUI2::createPopUpArenaForLua(float arenaTime) {
    PopUpUI2* dialog = createPopUpUI("ok", "", nullptr);
    dialog->isArena_ = true;
    dialog->arenaTime_ = arenaTime;
    return dialog;
}

PopUpUI2::PopUpUI2(const std::string& okActionName, std::string content, VLMessageListener* listener,
                   PopUpContentChange* change, int id)
    : PopUpUI(okActionName, kCloseButton, std::move(content), listener, id), contentChange_(change) {
    scheduleUpdate();
}

void PopUpUI2::createUI() {
    // The base `createUI` is not called, because it would load the other layout, so this step has
    // to be repeated here.
    handOverReference();
    if (!loadLayout(kLayout)) {
        return;
    }
    surface_->setShown(kCloseButton, showCloseButton_);
    if (auto* button = surface_->find<vl_uiedit::UEButton>(kOkButton)) {
        button->setVisible(!ok_.name.empty());
        if (ok_.iconIndex != 0) {
            ok_.showIconOn(*button);
        } else {
            if (ok_.text.empty()) {
                // The default caption is stored as well as shown, so a content source is handed
                // the caption that is really on the button.
                ok_.text = kOkCaption.text();
            }
            button->setText(ok_.text);
        }
    }
    startAppearing();
}

void PopUpUI2::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kOkButton || name == kCloseButton) {
        answer(name == kOkButton ? kOk : kCancel);
    }
}

void PopUpUI2::setContentText(const std::string& text) {
    content_ = text;
    showMarkup(contentMarkup());
}

// Before the content node exists, the markup is not remembered either, so the first call after
// building still lays it out.
void PopUpUI2::showMarkup(const std::string& markup) {
    // Laying text out renders every glyph, and a clock changes in few of the frames in which it is written.
    if (contentText_ && std::exchange(shownMarkup_, markup) != markup) {
        contentText_->clearText();
        contentText_->setUntrustedText(markup, vl::TextAnchor::Center);
    }
}

void PopUpUI2::update(float seconds) {
    PopUpUI::update(seconds);
    contentChangeDelegate(seconds, id_);
    if (contentChange_) {
        // Only a true result redraws the content and the caption. While a source is set, the
        // countdown does not run.
        if (contentChange_->popUpContentChange(seconds, id_, content_, ok_.text)) {
            showMarkup(contentMarkup());
            if (surface_) {
                surface_->setText(kOkButton, ok_.text);
            }
        }
    } else if (countdown_ > 0) {
        // Stops at 0: with 0.3 left, a tick of 0.5 shows 0, and later ticks skip this branch.
        // Reaching 0 does not close the dialog; `setCloseTime` does that.
        countdown_ = std::max(countdown_ - seconds, 0.0f);
        showMarkup(vl::stringFormat("<f>" + countdownFormat_ + "</f>", vl::clampTo<int>(countdown_)));
    }
    if (isArena_) {
        popUpContentChangeForLua(seconds, content_);
    }
}

void PopUpUI2::popUpContentChangeForLua(float seconds, std::string& content) {
    // Waiting time is held at 120 minutes, or 7200 seconds, the largest value that `getTime` can
    // show.
    elapsed_ = std::min(elapsed_ + seconds, kLongestWaitMinutes * 60.0f);
    const std::string waited = kWaitedFor.format(getTime(vl::clampTo<int>(elapsed_)));
    // An expected time of exactly 0 stands for unknown and gets a text instead of a clock.
    const std::string expected = arenaTime_ == 0 ? kUnknownWait.text() : getTime(vl::clampTo<int>(arenaTime_));
    content = kWaitedAndExpected.format(waited, expected);
    // `update` passes `content_` itself, so the assignment in `setContentText` changes nothing and
    // the call serves to show the text.
    setContentText(content);
}

std::string PopUpUI2::getTime(int seconds) {
    // 125 seconds give 02:05. The modulus is 121, so that 7200 seconds still read 120:00; from 121
    // minutes the count starts again at 00.
    return vl::stringFormat("{0%02d}:{1%02d}", seconds / 60 % (kLongestWaitMinutes + 1), seconds % 60);
}

}  // namespace velora
