/*
 * Supplies what the login pages build themselves from: text inputs set into a canvas,
 * scene-builder files turned to suit a flipped page, a flashing component, and, for the role
 * pages, a background, a choice of figure and the way back to the home page. Components are found
 * by name, and a missing one is passed over without an error.
 */
#include "Classes/login/pages/LoginWindow.h"

#include "Classes/gameui/widgets/TextInputUI.h"
#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/Layout.h"
#include "ui/decoder/ScreenCover.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

namespace act = engine::act;
using ui::UEEditDecode;

constexpr const char* kRoleBackground = "ui_edit/res/big_picture/attribute/dl_bj.png";
constexpr float kFlashFadeSeconds = 0.6f;
constexpr float kFlashPauseSeconds = 0.15f;

}  // namespace

TextInputUI* LoginWindow::addInput(const std::string& canvas, int maxCharacters, vl::IMEListener* listener) const {
    auto* holder = getUECanvas(canvas);
    if (!holder) {
        return nullptr;
    }
    TextInputUI* input = TextInputUI::node("", holder->getContentSize());
    input->setTextSize(maxCharacters);
    input->setEnable(true);
    input->addIMEListener(listener);
    holder->addChild(input);
    return input;
}

SceneBuilderBaseLayer* LoginWindow::addBuiltScene(const std::string& file, int zOrder) {
    SceneBuilderBaseLayer* layer = SceneBuilderBaseLayer::create();
    if (engine::Node* root = layer->loadFile(file, UEEditDecode::getRealUsedScreenSize())) {
        // The page's y runs downwards, so the scene is flipped. With the anchor at its top left
        // corner, that corner stays on the zero position and the content hangs down from it.
        root->setAnchorPoint({0, 1});
        root->setPosition(UEEditDecode::getRealZeroPositon());
        root->setScaleY(-1);
    }
    addChild(layer, zOrder);
    return layer;
}

void LoginWindow::startFlashing(const std::string& name) const {
    if (auto* flashing = getUENode(name)) {
        // A second call would otherwise run two fades against each other. One round lasts 0.6 +
        // 0.15 + 0.6 + 0.15 = 1.5 seconds.
        flashing->stopAllActions();
        flashing->runAction(
            act::repeatForever(act::sequence(act::fadeOut(kFlashFadeSeconds), act::delay(kFlashPauseSeconds),
                                             act::fadeIn(kFlashFadeSeconds), act::delay(kFlashPauseSeconds))));
    }
}

void LoginWindow::growFromCentre() {
    // The point is read against the screen that is used, which is wider or taller than the design on some phones.
    const engine::Size screen = UEEditDecode::getRealUsedScreenSize();
    growFrom({screen.width / 2, screen.height / 2});
}

void RolePage::addBackground() {
    engine::Sprite* picture = ui::UIResourcesManage::create(kRoleBackground, false);
    if (!picture) {
        return;
    }
    // The page's layer is flipped: the picture is flipped back, and stretched to the screen's shape.
    picture->setScaleY(-1);
    addChild(picture);
    ui::coverScreen(*picture, ui::Fit::Stretch);
}

// Needs `scene_` to be set. The figure shown before is hidden in the same pass, and a number
// outside 1 to 6 hides them all.
void RolePage::showFigure(const std::string& prefix, int figure) const {
    for (int number = 1; number <= kFigureCount; ++number) {
        if (engine::Node* node = scene_->getNodeByKey(prefix + std::to_string(number))) {
            node->setVisible(number == figure);
        }
    }
}

void RolePage::backToHomePage() {
    // The parent may hold the last reference to the page, and `tell` still reads the page's getter
    // after the removal.
    const engine::KeepAlive alive(this);
    safeRemoveFromParent(true);
    tell(&Listener::onHomePageOpen);
}

}  // namespace velora
