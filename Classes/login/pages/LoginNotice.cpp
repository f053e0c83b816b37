/*
 * Shows two text windows, a stop notice and the user agreement, each a layout whose scroll pane
 * receives a TextShow. The notice is filled from outside once it is open: `show` hangs it on the
 * running scene, and the setters then append to the text node that `init` made, so they need an
 * `init` that succeeded. The agreement loads its terms within `init` and needs no further call.
 */
#include "Classes/login/pages/LoginNotice.h"

#include "Classes/gameui/text/TextShow.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "ui/Layout.h"
#include "velorasoft/uiedit/UEScrollPan.h"

namespace velora {
namespace {

constexpr const char* kNoticeLayout = "res://ui_tingfu.gui.xml";
constexpr const char* kNoticePane = "nk";
constexpr const char* kNoticeButton = "but1";
constexpr int kNoticeZ = 99999;
constexpr int kNoticeMargin = 20;
constexpr int kWhite = 0xFFFFFF;

constexpr const char* kAgreementLayout = "denglu/ui_yonghuxieyi.gui.xml";
constexpr const char* kAgreementPane = "xkk";
constexpr const char* kAgreementPlaceholder = "bv";
constexpr int kAgreementTag = 23;
constexpr MarkupTextId kAgreement{TextTable::UserAgreement, 0};

}  // namespace

LoginNotice* LoginNotice::show() {
    LoginNotice* notice = create();
    if (notice) {
        const engine::Director& director = engine::Director::instance();
        // The layout counts y downwards from the top. The flip and the window's height as y give
        // it that: at a height of 640, the layout's y of 100 lies at 540 in the scene.
        notice->setScaleY(-1);
        notice->setPosition(0, director.getWinSize().height);
        director.getRunningScene()->addChild(notice, kNoticeZ);
    }
    return notice;
}

bool LoginNotice::init() {
    // Without the layout or its pane the notice fails, since both setters use `view_` and `text_`
    // untested.
    const auto* pane = loadLayout(kNoticeLayout) ? find<vl_uiedit::UEScrollPan>(kNoticePane) : nullptr;
    if (!pane) {
        return false;
    }
    const engine::Size screen = ui::UEEditDecode::getRealUsedScreenSize();
    getSurface()->setAnchorPoint({0.5f, 0.5f});
    getSurface()->setPosition(engine::Point(screen.width / 2, screen.height / 2) -
                              ui::UEEditDecode::getRealOffetPoint());

    view_ = pane->getUIScrollView();
    // A pane 400 wide gets text 380 wide.
    text_ = TextShow::node(pane->getWidth() - kNoticeMargin);
    view_->addComponent(text_);
    return true;
}

void LoginNotice::setTextConent(std::unique_ptr<vl::AttributedString> text) {
    text_->addText(std::move(text), vl::TextAnchor::Center, nullptr, true);
    // The added text makes the content higher, so the bounds are set anew after each append.
    view_->resetBounds();
}

void LoginNotice::setTextData(const std::string& text) {
    text_->addText(text, kWhite, vl::TextAnchor::Center);
    view_->resetBounds();
}

void LoginNotice::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kNoticeButton) {
        setClosed();
    }
}

bool UserAgreementUI::init() {
    if (!loadLayout(kAgreementLayout)) {
        return false;
    }
    setShown(kAgreementPlaceholder, false);
    if (const auto* pane = find<vl_uiedit::UEScrollPan>(kAgreementPane)) {
        TextShow* terms = TextShow::node(pane->getWidth());
        terms->setXMLText(GameMarkup(kAgreement.text()));
        terms->setTag(kAgreementTag);
        vl::UIScrollView* view = pane->getUIScrollView();
        // Removed by its tag first, so that the view never holds the terms twice.
        view->removeComponentByTag(kAgreementTag);
        view->addComponent(terms);
        view->lookAt(0, 0, true);
    }
    growFromTouch();
    return true;
}

void UserAgreementUI::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == "close") {
        setClosed();
    }
}

}  // namespace velora
