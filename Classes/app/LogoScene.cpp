/*
 * Shows a caption and a logo, and on request steps through numbered test pictures with a timer
 * that runs all the time but does nothing until startSeries sets a series.
 */
#include "Classes/app/LogoScene.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/text/Label.h"
#include "ui/resources/UIResourcesManage.h"

namespace velora {
namespace {

constexpr int kCaptionTag = 10;
constexpr int kPicturesInSeries = 50;

}  // namespace

engine::Scene* LogoScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

bool LogoScene::init() {
    const engine::Size window = engine::Director::instance().getWinSize();
    engine::Label* caption = engine::Label::create("Hello World", "Thonburi", 64);
    // Placed 20 below the top edge, at a higher depth than the logo so that it stays readable.
    caption->setPosition(window.width / 2, window.height - 20);
    addChild(caption, 1, kCaptionTag);

    engine::Sprite* logo = ui::UIResourcesManage::create("1.png");
    if (!logo) {
        return false;
    }
    logo->setPosition(window.width / 2, window.height / 2);
    addChild(logo, 0);
    schedule(&LogoScene::showNextPicture, 1);
    return true;
}

// A call during a running series is ignored, so the picture count is never carried into another
// series.
void LogoScene::startSeries(int series) {
    if (series_ == 0) {
        series_ = series;
    }
}

void LogoScene::showNextPicture() {
    if (series_ == 0) {
        return;
    }
    // Series 8 runs from test/png8/0.png to test/png8/49.png, one a second, and the caption shows
    // the path.
    const std::string path = engine::format("test/png%d/%d.png", series_, picture_);
    addChild(ui::UIResourcesManage::create(path));
    getChildByTag<engine::Label>(kCaptionTag)->setString(path);
    // After the fiftieth picture both values return to 0, which ends the series and lets a new one
    // begin at its first picture.
    if (++picture_ == kPicturesInSeries) {
        series_ = 0;
        picture_ = 0;
    }
}

}  // namespace velora
