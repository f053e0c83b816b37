/*
 * Keeps radio groups without a group object: each member holds weak pointers to all the others. A
 * tap runs the base toggle, which is followed by the report to routing and then the select
 * callback.
 */
#include "ui/components/UEPToggleButton.h"

#include "ui/decoder/UESurfaceNode.h"

namespace ui {

void UEPToggleButton::collect(Members& members, engine::Node* node) {
    if (auto* button = dynamic_cast<UEPToggleButton*>(node)) {
        members.push_back(button);
    }
}

void UEPToggleButton::makeGroup(const Members& members, const SelectCallback& onSelect) {
    UEPToggleButton* checked = nullptr;
    for (UEPToggleButton* member : members) {
        if (!member) {
            continue;
        }
        member->ignoresTapWhileChecked_ = true;
        if (onSelect) {
            member->onSelect_ = onSelect;
        }
        // Null members stay in these lists and destroyed ones turn null later, which is why
        // setChecked tests each pointer.
        member->others_.clear();
        std::ranges::remove_copy(members, std::back_inserter(member->others_), member);
        checked = member->getIsChecked() ? member : checked;
    }
    if (checked) {
        // Checking the last checked member again makes it uncheck the others through the usual
        // path.
        checked->setChecked(true);
    }
}

void UEPToggleButton::setChecked(bool checked) {
    UEToggleButton::setChecked(checked);
    if (!checked) {
        return;
    }
    for (UEPToggleButton* other : others_) {
        // With A checked, checking B stores A here before A is unchecked below. The nested call
        // returns early, so it does not come back to B.
        if (other && other->getIsChecked()) {
            lastChecked_ = other;
        }
        if (other && other->getUIStage()) {
            other->setChecked(false);
        }
    }
}

UEPToggleButton* UEPToggleButton::getLastChecked() {
    const auto* surface = findAncestor<UESurfaceNode>(this);
    if (!surface || !surface->findChildRecursion(lastChecked_.get())) {
        lastChecked_.reset();
    }
    return lastChecked_;
}

void UEPToggleButton::onTouchBegan(const vl::TouchEvent* event) {
    UEToggleButton::onTouchBegan(event);
    routing::reportBegan(this, event);
}

void UEPToggleButton::onTouchMoved(const vl::TouchEvent* event) {
    UEToggleButton::onTouchMoved(event);
    routing::reportMoved(this, event);
}

void UEPToggleButton::onTouchEnded(const vl::TouchEvent* event) {
    if (!includeBounds(event->localPos.x, event->localPos.y) || (getIsChecked() && ignoresTapWhileChecked_)) {
        return;
    }
    // A listener may drop the button, whose members are still read after the report.
    const engine::Ref<UEPToggleButton> self = this;
    UEToggleButton::onTouchEnded(event);
    routing::reportRelease(this);
    if (getIsChecked() && !others_.empty()) {
        onSelect_(this);
    }
}

}  // namespace ui
