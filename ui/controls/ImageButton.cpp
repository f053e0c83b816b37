/*
 * Builds a button around one or two nodes and fires its action on a release inside. The factories
 * all end in buttonWithNode, which stores the nodes before init sizes the button and adds them as
 * children. While a finger is down, showPressed switches between the two nodes.
 */
#include "ui/controls/ImageButton.h"

#include "platform/engine/base/KeepAlive.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/sprites/ColorLayer.h"
#include "platform/engine/sprites/Sprite.h"
#include "ui/resources/UIResourcesManage.h"

namespace ui {

ImageButton* ImageButton::buttonWithNode(engine::Node* normal, engine::Node* selected) {
    // The null test comes first because the size is read from the node.
    return normal ? buttonWithNode(normal, selected, normal->getContentSize()) : nullptr;
}

ImageButton* ImageButton::buttonWithNode(engine::Node* normal, engine::Node* selected, const engine::Size& size) {
    // The lambda picks the overload that takes a size, which a bare pointer to the overloaded
    // method could not do.
    return engine::initialised(
        new ImageButton, [&](ImageButton* button) { return button->createButtonWithNode(normal, selected, size); });
}

ImageButton* ImageButton::buttonWithFile(const std::string& file) {
    return buttonWithNode(UIResourcesManage::create(file));
}

ImageButton* ImageButton::buttonWithFile(const std::string& file, const engine::Rect& rect) {
    return buttonWithNode(UIResourcesManage::create(file, rect));
}

ImageButton* ImageButton::buttonWithSpriteFrameName(const std::string& name) {
    engine::log("ImageButton: %s", name.c_str());
    return buttonWithNode(UIResourcesManage::spriteWithFrameName(name));
}

ImageButton* ImageButton::buttonWithTexture(engine::Texture* texture) {
    return texture ? buttonWithNode(engine::Sprite::createWithTexture(texture)) : nullptr;
}

ImageButton* ImageButton::buttonWithTexture(engine::Texture* texture, const engine::Rect& rect) {
    return texture ? buttonWithNode(engine::Sprite::createWithTexture(texture, rect)) : nullptr;
}

ImageButton* ImageButton::buttonWithColorRect(const engine::Color4B& color, float width, float height, bool centred) {
    engine::ColorLayer* face = engine::ColorLayer::create(color, width, height);
    if (centred) {
        face->ignoreAnchorPointForPosition(false);
    }
    return buttonWithNode(face);
}

bool ImageButton::createButtonWithNode(engine::Node* normal, engine::Node* selected) {
    normal_ = normal;
    selected_ = selected;
    return normal && init();
}

bool ImageButton::createButtonWithNode(engine::Node* normal, engine::Node* selected, const engine::Size& size) {
    normal_ = normal;
    selected_ = selected;
    return normal && init(size);
}

bool ImageButton::init() {
    // The qualified name calls this class's version even if a subclass overrides the sized init.
    // The sized createButtonWithNode does reach such an override.
    return normal_ && ImageButton::init(normal_->getContentSize());
}

bool ImageButton::init(const engine::Size& size) {
    setContentSize(size);
    setTop(normal_);
    // Added after the normal node, so it is drawn over it when both are shown.
    setTop(selected_);
    if (selected_) {
        selected_->setVisible(false);
    }
    setEnable(true);
    return true;
}

void ImageButton::setTop(engine::Node* node) {
    if (node) {
        centreUpright(node);
        addChild(node);
    }
}

void ImageButton::setBtnContentSize(const engine::Size& size) {
    setContentSize(size);
    if (normal_) {
        normal_->setPosition(size.center());
    }
}

void ImageButton::showPressed(bool pressed) {
    // Without a selected node the normal one simply stays visible, and a press does not change the
    // look.
    if (normal_ && selected_) {
        normal_->setVisible(!pressed || showsBoth_);
        selected_->setVisible(pressed);
    }
}

void ImageButton::onTouchBegan(const vl::TouchEvent* event) {
    if (isInside(event)) {
        engine::log("touch ok");
        showPressed(true);
    }
}

void ImageButton::onTouchMoved(const vl::TouchEvent* event) {
    // Sliding off only ends the pressed look. Sliding back does not bring it back, yet a release
    // inside still fires the action.
    if (!isInside(event)) {
        showPressed(false);
    }
}

void ImageButton::onTouchEnded(const vl::TouchEvent* event) {
    // The action may remove the button, and showPressed still needs its nodes afterwards.
    const engine::KeepAlive self(this);
    if (isInside(event)) {
        doAction();
    }
    showPressed(false);
}

}  // namespace ui
