/*
 * Stacks an optional button, the list itself and a second optional button inside the scroll view
 * that holds them. A finished request and a removed line both go through `updateButton`, which
 * passes a running y from one `arrange` call to the next and then resets the view's bounds.
 * Touches find the buttons by name and arranging finds them by tag, so `setButtonNode` assigns
 * both.
 */
#include "ui/lists/UIScrollList.h"

#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace ui {
namespace {

constexpr const char* kUpButton = "upbutton";
constexpr const char* kDownButton = "downbutton";
enum Tag { kUpTag = 1, kListTag = 2, kDownTag = 3 };

vl_uiedit::UEComponent* asButton(vl_uiedit::UEComponent* component, const char* name, int tag) {
    if (component) {
        component->changeName(name);
        component->setTag(tag);
        component->setEnable(true);
    }
    return component;
}

}  // namespace

UIScrollList::UIScrollList(vl::UIScrollView* view) : view_(view) {}

void UIScrollList::setButtonNode(vl_uiedit::UEComponent* up, vl_uiedit::UEComponent* down) {
    upButton_ = asButton(up, kUpButton, kUpTag);
    downButton_ = asButton(down, kDownButton, kDownTag);
}

bool UIScrollList::onTouchFromUEComp(const std::string& name, vl::UICompoment*) {
    if (name == kUpButton) {
        prePage(true);
    } else if (name == kDownButton) {
        nextPage(true);
    } else {
        return false;
    }
    return true;
}

float UIScrollList::arrange(engine::Node* node, int tag, bool shown, float y) {
    const bool present = view_->getComponentByTag(tag) != nullptr;
    if (!shown || !node) {
        if (present) {
            view_->removeComponentByTag(tag);
        }
        return y;
    }
    if (!present) {
        node->setTag(tag);
        view_->addComponent(node);
    }
    // This runs for a node that is already present too, because the one above it may have come or
    // gone: below a button 40 high the list goes to 40, without the button to 0.
    node->setPosition(0, y);
    return y + node->getContentSize().height;
}

void UIScrollList::updateButton(bool resetScroll) {
    if (!view_) {
        return;
    }
    float y = arrange(upButton_, kUpTag, getPageIndex() != 0, 0);
    y = arrange(this, kListTag, true, y);
    // With 3 pages the button shows at indices 0 and 1. Without the test for zero pages, index 0
    // would differ from 0 - 1 and an empty list would get the button.
    arrange(downButton_, kDownTag, getPageMax() != 0 && getPageIndex() != getPageMax() - 1, y);
    view_->resetBounds();
    if (resetScroll) {
        view_->lookAt(0, 0, false);
    }
}

void UIScrollList::onRequestSuccess(int count, int page, int pageCount, bool reset) {
    UIBufferList::onRequestSuccess(count, page, pageCount, reset);
    updateButton(true);
}

bool UIScrollList::removeLineNode(uint16_t position) {
    const float heightBefore = getContentSize().height;
    if (!removeFromBuffer(position)) {
        return false;
    }
    updateButton(false);
    if (view_) {
        // The view moves up by the height that was lost, so the lines below keep their place on
        // the screen: when 500 shrinks to 460, a view at 200 goes to 160.
        view_->lookAt(0, view_->getViewPortRect().y - (heightBefore - getContentSize().height), false);
    }
    refill(true);
    return true;
}

}  // namespace ui
