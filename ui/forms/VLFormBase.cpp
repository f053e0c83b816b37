/*
 * Tracks the living forms and the listeners for added nodes in one registry that all forms share,
 * and builds on it the adding and clearing of pages. A form enters the registry when constructed
 * and leaves it when destroyed, so lookups by tag need no scene tree. The controller searches
 * instead walk parent and child links, and ask the seeker about each form they reach.
 */
#include "ui/forms/VLFormBase.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/engine/base/KeepAlive.h"
#include "ui/forms/UIAppear.h"
#include "velorasoft/core/text/StringNumber.h"

namespace ui {
namespace {

/// What all forms share.
struct Registry {
    // Raw pointers that own nothing: the constructor and destructor keep them valid, whether or
    // not a form was ever added to a parent.
    std::set<const VLFormBase*> sm_pAddedNodeList;
    vl::ListenerSet<AddVLFormBaseListener> m_setAddVLFormBaseListener;
};

Registry& registry() {
    // Never destroyed, since other statics may hold a form until the very end.
    static auto* const instance = new Registry;
    return *instance;
}

}  // namespace

VLFormBase::VLFormBase() {
    registry().sm_pAddedNodeList.insert(this);
}

VLFormBase::~VLFormBase() {
    registry().sm_pAddedNodeList.erase(this);
    // The children are still attached here, since the base destructors run later.
    unscheduleAllChildSelectors(this);
}

void VLFormBase::addComponent(engine::Node* node, bool hidesOthers) {
    if (node) {
        addComponent(node, node->getZOrder(), node->getTag(), hidesOthers);
    }
}

void VLFormBase::addComponent(engine::Node* node, int zOrder, int tag, bool hidesOthers) {
    if (!node) {
        return;
    }
    const engine::KeepAlive added(node);
    // Hiding comes before `addChild`, or the new node would be hidden with its siblings.
    if (hidesOthers) {
        forEachChild([](engine::Node* child) { child->setVisible(false); });
    }
    addChild(node, zOrder, tag);
    // Set before the listeners run, so they can already read it.
    sm_pLastAddedNode = node;
    getAddVLFormBaseListener().notify(&AddVLFormBaseListener::addVLFormBase, this, node);
}

void VLFormBase::clearChild() {
    // The form's own layout came first of what it draws in front of its backdrop, and what lies under it all, such as
    // its shade, is its own too: the pages that it has added go. Whether the children are sorted yet or not, the first
    // of those in front is the layout.
    bool layoutKept = false;
    for (size_t index = 0; index < getChildren().size(); ++index) {
        engine::Node* child = getChildren()[index];
        // A negative z order short-circuits the test and leaves the flag alone. With z orders -1,
        // 0, 0, 5, the -1 and the first 0 stay, and the other two go.
        if (child->getZOrder() < 0 || !std::exchange(layoutKept, true)) {
            continue;
        }
        if (auto* deferring = dynamic_cast<vl::VLBaseNode*>(child)) {
            deferring->safeRemoveFromParent(true);
        } else {
            child->scheduleOnce("clearChild", 0, [child] { child->removeFromParent(); });
        }
    }
}

// The node's own timers keep running.
void VLFormBase::unscheduleAllChildSelectors(const engine::Node* node) {
    if (!node) {
        return;
    }
    for (engine::Node* child : node->getChildren()) {
        child->unscheduleAll();
        unscheduleAllChildSelectors(child);
    }
}

bool VLFormBase::checkIsOpen(int tag) {
    return std::ranges::count(registry().sm_pAddedNodeList, tag, &VLFormBase::getTag) > 0;
}

void VLFormBase::registeredAddVLFormBaseListener(AddVLFormBaseListener* listener) {
    registry().m_setAddVLFormBaseListener.add(listener);
}

void VLFormBase::cancellationAddVLFormBaseListener(AddVLFormBaseListener* listener) {
    registry().m_setAddVLFormBaseListener.remove(listener);
}

const vl::ListenerSet<AddVLFormBaseListener>& VLFormBase::getAddVLFormBaseListener() {
    return registry().m_setAddVLFormBaseListener;
}

VLFormBase* VLFormBase::getBaseFather() {
    VLFormBase* parent = getParentForm();
    return parent ? parent->getBaseFather() : this;
}

VLFormBase* VLFormBase::getControllerByObject(VLFormBase* seeker) {
    for (VLFormBase* form = this; form && seeker; form = form->getParentForm()) {
        if (seeker->checkController(form)) {
            return form;
        }
    }
    return nullptr;
}

VLFormBase* VLFormBase::getControllerByObjectFromFather(VLFormBase* seeker) {
    return checkControllerFromFather(getBaseFather(), seeker);
}

VLFormBase* VLFormBase::checkControllerFromFather(VLFormBase* form, VLFormBase* seeker) {
    if (!form || !seeker) {
        return nullptr;
    }
    // The form itself is tried before its children. After a match the remaining visits do nothing.
    // A child that is no form casts to null and ends that branch, so forms beneath it are not
    // found.
    VLFormBase* found = seeker->checkController(form) ? form : nullptr;
    form->forEachChild([&](engine::Node* child) {
        if (!found) {
            found = checkControllerFromFather(dynamic_cast<VLFormBase*>(child), seeker);
        }
    });
    return found;
}

engine::Node* VLFormBase::getPlayerHelpNode(const std::string& name) {
    // -1 means no number here, so the name "-1" fires nothing either.
    if (const int id = vl::stringToInt(name); id != -1) {
        eventPlayerHelp(id);
    }
    return playerHelpNode_;
}

bool VLFormBase::isShowAppear() const {
    return appear_ && appear_->isShowAppear();
}

void VLFormBase::setIsShowAppear(bool running) {
    if (appear_) {
        appear_->setIsShowAppear(running);
    }
}

}  // namespace ui
