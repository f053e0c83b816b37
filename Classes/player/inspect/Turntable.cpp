#include "Classes/player/inspect/Turntable.h"

#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "ui/Layout.h"

namespace velora::turntable {
namespace {

constexpr const char* kBox = "dw";
constexpr const char* kScene = "xuanzhuan.ccbi";
constexpr const char* kHolder = "SBNode1";
constexpr int kLayerTag = 0;

}  // namespace

void build(const ui::NamedComponents& page) {
    ui::UEPImageBox* box = page.getUEImageBox(kBox);
    if (!box) {
        return;
    }
    const engine::Size size = box->getContentSize();
    box->setLayerRect(nullptr);
    auto* layer = SceneBuilderBaseLayer::create();
    layer->loadFile(kScene, size);
    layer->setContentSize(size);
    layer->setScaleY(-1);
    layer->setPosition({0.0f, size.height / 4});
    box->addChild(layer, 0, kLayerTag);
}

void show(const ui::NamedComponents& page, engine::Node* figure) {
    const ui::UEPImageBox* box = page.getUEImageBox(kBox);
    const auto* layer = box ? box->getChildByTag<SceneBuilderBaseLayer>(kLayerTag) : nullptr;
    engine::Node* holder = layer ? layer->getNodeByKey(kHolder) : nullptr;
    if (holder && figure) {
        holder->removeAllChildren();
        holder->addChild(figure);
        figure->setScaleY(-1);
    }
}

}  // namespace velora::turntable
