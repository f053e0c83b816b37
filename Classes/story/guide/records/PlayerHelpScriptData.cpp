/*
 * Gives script objects their behaviour, mostly by passing each call on to the script interface
 * that made them. Construction registers an object there and gives up its own reference, so the
 * interface decides how long it lives. Nodes are held weakly, so a lookup can yield null once the
 * node has gone.
 */
#include "Classes/story/guide/records/PlayerHelpScriptData.h"

#include "Classes/story/guide/PlayerHelpScriptAPI.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace velora {

PlayerHelpScriptData::PlayerHelpScriptData(PlayerHelpScriptAPI* api) : api_(api) {
    ++s_nScriptDataNum;
    // Registration has to come before the release: the other way round, the new object would lose
    // its last reference inside its own constructor.
    api->addScriptData(this);
    release();  // the interface holds the only reference
}

PlayerHelpScriptData::~PlayerHelpScriptData() {
    if (--s_nScriptDataNum == 0) {
        engine::log("PlayerHelpScriptData Num = %d", s_nScriptDataNum);
    }
}

void PHENode::removeNode() {
    api_->removeNode(this);
}

PlayerHelpUIItemInterface* PHEUi::getItem(const std::string& name, int childIndex) {
    return api_->doGetUIItem(this, name, childIndex);
}

void PHEUi::setVisible(bool visible) {
    api_->setVisible(this, visible);
}

engine::Node* PHEUi::getUINode() const {
    return uiNode_;
}

void PHEUi::setUINode(engine::Node* node) {
    uiNode_ = node;
}

void PHEUiItem::waitTouch(int time) {
    api_->doWaitTouch(this, time);
}

PlayerHelpNodeInterface* PHEUiItem::setBlackScreen(int x, int y, int w, int h) {
    // The call below passes just the item, so the offsets must be stored on it first.
    setOffsetRect({static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)});
    return api_->doSetBlackScreen(this);
}

void PHEUiItem::setItemPosition(int x, int y, float anchorX, float anchorY) {
    api_->setItemPosition(this, x, y, anchorX, anchorY);
}

PlayerHelpItemRectInterface* PHEUiItem::getRect() {
    return api_->getRect(this);
}

bool PHEUiItem::isVisible() {
    const engine::Node* node = getItemNode();
    return node && node->isVisible();
}

engine::Node* PHEUiItem::getItemNode() const {
    return itemNode_;
}

void PHEUiItem::setItemNode(engine::Node* node) {
    itemNode_ = node;
}

}  // namespace velora
