/*
 * Gives a page's image box its stand and swaps the figure on it. show() looks the stand up in the
 * box at each call and keeps no state of its own.
 */
#include "Classes/player/inspect/Turntable.h"

#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"
#include "ui/Layout.h"

namespace velora::turntable {
namespace {

constexpr const char* kBox = "dw";
constexpr const char* kHolder = "stand";
constexpr int kLayerTag = 0;

}  // namespace

void build(const ui::NamedComponents& page) {
    SceneBuilderBaseLayer::addStandTo(page.getUEImageBox(kBox));
}

void show(const ui::NamedComponents& page, engine::Node* figure) {
    const ui::UEPImageBox* box = page.getUEImageBox(kBox);
    const auto* layer = box ? box->getChildByTag<SceneBuilderBaseLayer>(kLayerTag) : nullptr;
    engine::Node* holder = layer ? layer->getNodeByKey(kHolder) : nullptr;
    // Without a stand or a new figure nothing is removed, so the last figure stays.
    if (holder && figure) {
        holder->removeAllChildren();
        holder->addChild(figure);
        // The negative scale mirrors the figure top to bottom, which sets it upright in this
        // holder.
        figure->setScaleY(-1);
    }
}

}  // namespace velora::turntable
