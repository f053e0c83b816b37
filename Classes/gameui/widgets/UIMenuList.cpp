/*
 * Builds a list of entries, each a container tagged with its index that holds one button showing
 * the entry's current look. setMenuList replaces the whole content and lays it out. A click
 * returns through itemAction, which asks the listener, and a true answer moves the selection.
 * Changing an entry's state rebuilds only the button, so the container keeps its tag, position and
 * click action.
 */
#include "Classes/gameui/widgets/UIMenuList.h"

#include "Classes/gameui/text/TextShow.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/controls/UIContainer.h"
#include "ui/resources/UIResourcesManage.h"
#include "velorasoft/core/text/StringNumber.h"

namespace velora {

using ui::UIResourcesManage;

UITextButton* UITextButton::buttonWithSpriteFrameName(const std::string& frame) {
    return showing(UIResourcesManage::spriteWithFrameName(frame));
}

UITextButton* UITextButton::buttonWithFile(const std::string& file) {
    return showing(UIResourcesManage::create(file));
}

UITextButton* UITextButton::showing(engine::Node* picture) {
    return engine::initialised(new UITextButton, [picture](UITextButton* button) {
        return picture && button->createButtonWithNode(picture, nullptr);
    });
}

void UITextButton::setText(const std::string& text, int color) {
    // The old caption goes first, so repeated calls do not stack captions.
    if (caption_) {
        caption_->removeFromParent();
        caption_.reset();
    }
    if (!text.empty()) {
        caption_ = TextShow::node(getWidth());
        caption_->setText(text, color, vl::TextAnchor::Center);
        // Centres the caption by its height, which is known only once the text is set: 16 in a
        // button of 40 puts it at 12.
        caption_->setPositionY((getContentSize().height - caption_->getContentSize().height) / 2);
        addChild(caption_);
    }
}

bool UIMenuList::init(UIMenuListListener* listener) {
    listener_ = listener;
    return true;
}

void UIMenuList::setMenuList(int menuId, std::vector<std::unique_ptr<MENU_ITEM>> items, Mode mode, int x0, int y0,
                             int wrapWidth) {
    // The old containers must go before the new ones come, because both use tags from 0. The
    // selection returns to -1 so that choosing entry 0 afterwards counts as a change.
    removeAllChildren();
    selectedIndex_ = -1;
    menuId_ = menuId;
    items_ = std::move(items);
    showMenuItem(mode, {x0, y0}, wrapWidth);
}

void UIMenuList::showMenuItem(Mode mode, engine::Point origin, int wrapWidth) {
    engine::Point cursor = origin;
    engine::Size last;
    for (int index = 0; index < std::ssize(items_); ++index) {
        const engine::Rect& frame = items_[static_cast<size_t>(index)]->frame;
        ui::UIContainer* container = addContainer(index);
        last = container->getContentSize();
        if (mode == kFixedPlaces) {
            cursor = frame.origin;
        } else if (frame != engine::Rect() && last.width > 0 && last.height > 0) {
            // Stretches the container to the frame: a button 50 wide in a frame of 100 gets scale
            // 2. Entries without a size are left out, as they would divide by zero.
            container->setScaleX(frame.size.width / last.width);
            container->setScaleY(frame.size.height / last.height);
        }
        if (mode == kFixedPlaces || frame != engine::Rect()) {
            // The cursor has to step by the size that shows, not by the unscaled one.
            last = frame.size;
        }
        container->setPosition(cursor);

        if (mode == kColumn) {
            cursor.y += last.height;
        } else if (mode == kRows) {
            cursor.x += last.width;
            // Takes the next entry to be as wide as this one. With a wrap width of 100 and entries
            // of 40, the cursor stands at 80 after the second, and 120 is too much, so the third
            // opens a row.
            const bool nextOverflows =
                wrapWidth != 0 && cursor.x + last.width - origin.x > static_cast<float>(wrapWidth);
            if (nextOverflows && index + 1 < std::ssize(items_)) {
                cursor = {origin.x, cursor.y + last.height};
            }
        }
    }
    setContentSize({cursor.x + last.width - origin.x, cursor.y + last.height - origin.y});
}

ui::UIContainer* UIMenuList::addContainer(int index) {
    const MENU_ITEM& item = *items_[static_cast<size_t>(index)];
    ui::UIContainer* container = ui::UIContainer::create();
    container->setAnchorPoint(item.anchor);
    if (item.clickable) {
        container->setMoveType(ui::kUIContainerTouchClick);
        // The index travels as the action's text, and itemAction parses it back.
        container->setEventActionByTag(static_cast<unsigned>(item.actionTag), this, std::to_string(index));
    }
    // The container is added before setButton runs, because setButton finds it by this tag.
    addChild(container, 0, index);
    setButton(index, kNormal);
    return container;
}

ui::UIContainer* UIMenuList::getUIContainer(int number) const {
    return getChildByTag<ui::UIContainer>(number - 1);
}

void UIMenuList::setButton(int index, State state) {
    ui::UIContainer* container = getUIContainer(index + 1);
    // setSelectIndex passes -1 here when nothing was selected before, so an index out of range is
    // an ordinary case and changes nothing.
    if (!container || index < 0 || index >= std::ssize(items_)) {
        return;
    }
    const MENU_ITEM& item = *items_[static_cast<size_t>(index)];
    // A state without a look leaves the present button standing.
    if (const auto& look = state == kNormal ? item.normal : state == kSelected ? item.selected : item.disabled) {
        showButton(*container, *look, state);
    }
}

void UIMenuList::showButton(ui::UIContainer& container, const BUTTON_LAYER& look, State state) {
    // The states double as the buttons' tags. All three are cleared, since the previous state is
    // not passed in.
    for (const State old : {kNormal, kSelected, kDisabled}) {
        container.removeChildByTag(old);
    }
    UITextButton* button = UITextButton::buttonWithSpriteFrameName(look.buttonFrame);
    if (!button) {
        return;
    }
    // The click action belongs to the container; the button only shows the look.
    button->setEnable(false);
    button->setText(look.text, look.textColor);
    if (auto* icon = look.iconFrame.empty() ? nullptr : UIResourcesManage::spriteWithFrameName(look.iconFrame)) {
        icon->setScaleY(-1);
        icon->setPosition(button->getContentSize().center() + engine::Point(0, 1));
        button->addChild(icon);
    }
    button->setPosition({look.offsetX, look.offsetY});
    // showMenuItem reads this size right after the entry is added, to scale it and to place the
    // next.
    container.setContentSize(button->getContentSize());
    container.addChild(button, state, state);
}

void UIMenuList::setSelectIndex(int index) {
    if (index != selectedIndex_) {
        // Going from 2 to 5 stores 5, gives entry 2 its normal look and then entry 5 its selected
        // one.
        setButton(std::exchange(selectedIndex_, index), kNormal);
        setButton(index, kSelected);
    }
}

void UIMenuList::setSelectTag(int actionTag) {
    // The first entry with the tag wins; an unknown tag keeps the selection.
    const auto found = std::ranges::find(items_, actionTag, &MENU_ITEM::actionTag);
    if (found != items_.end()) {
        setSelectIndex(static_cast<int>(found - items_.begin()));
    }
}

void UIMenuList::itemAction(ui::UIComponent*, ui::ActionEvent* event) {
    // Keeps the list alive through the callback, in which the listener may let go of it;
    // setSelectIndex still needs its members afterwards.
    const engine::Ref held(this);
    const int index = vl::stringToInt(event->action->toString());
    if (listener_ && listener_->menuItemSelected(menuId_, event->action->getActionData())) {
        setSelectIndex(index);
    }
}

}  // namespace velora
