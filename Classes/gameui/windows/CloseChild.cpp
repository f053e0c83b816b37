/*
 * Defers the closing of a node through an action: a helper keeps the listener and its data until
 * doClose, which tells the listener while the node is still in place.
 */
#include "Classes/gameui/windows/CloseChild.h"

#include "platform/engine/actions/Actions.h"

namespace velora {

namespace act = engine::act;

void CloseChild::closeChild(engine::Node* node, void* data, CloseChildListner* listener, bool removeAfter) {
    CloseChild* closer = create();
    closer->listener_ = listener;
    closer->data_ = data;
    closer->removeAfter_ = removeAfter;
    // As a child, the helper stays with the node until the action calls it.
    node->addChild(closer);
    node->setScale(0);
    node->runAction(act::call(closer, &CloseChild::doClose));
}

void CloseChild::doClose(engine::Node* target) {
    if (listener_) {
        listener_->childClosed(data_);
    }
    if (removeAfter_) {
        target->removeFromParent();
    } else {
        target->setScale(1);
    }
}

}  // namespace velora
