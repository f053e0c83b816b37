#include "velorasoft/uiedit/UEComponent.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

UEComponent::UEComponent() : UICompoment(100, 100) {}

void UEComponent::setMyEdit(UIEdit* reader) {
    reader_ = reader;
}

void UEComponent::onRead(UIEdit* reader, const vl::XMLNode* element) {
    className_ = element->getName();
    name_ = element->getAttribute("name");
    setClipBounds(element->getAttributeAsBool("clipbounds"));
    setSize(static_cast<uint16_t>(element->getAttributeAsInt("width")),
            static_cast<uint16_t>(element->getAttributeAsInt("height")));
    setPosition(element->getAttributeAsFloat("x"), element->getAttributeAsFloat("y"));
    editUserData_ = element->getAttribute("userData");
    userTag_ = element->getAttributeAsInt("userTag");
    readEnableFlags(*element);
    setVisible(element->getAttributeAsBool("visible"));
    setLayerRect(reader->getLayout(element->findChild("layout"), this));
    uiAnchor_ = vl::stringToUiAnchor(element->getAttribute("uiAnchor"));
}

void UEComponent::readEnableFlags(const vl::XMLNode& element) {
    const bool enable = element.getAttributeAsBool("enable");
    const bool enableChildren = element.getAttributeAsBool("enable_childs");
    // The editor has written two forms of these flags; the presence of "lock" tells them apart.
    if (element.isAttribute("lock")) {
        setEnable(enable);
        setEnableChildren(enableChildren);
    } else {
        setEnable(enable && element.getAttributeAsBool("enable_focus"));
        setEnableChildren(enable && enableChildren);
    }
}

void UEComponent::onReadComplete(UIEdit* reader, const vl::XMLNode* element) {
    if (element->isAttribute("uiEffect")) {
        addChild(reader->getEffectNode(this, element->getAttribute("uiEffect")));
    }
}

void UEComponent::setLayerImage(const std::string& name) {
    if (reader_) {
        setLayerRect(reader_->createUILayoutRectFormImage(name, vl::UILAYER_STYLE_IMAGE_BACK_4_CENTER,
                                                          vl::UILayerRect::kDefaultClip));
    }
}

UEComponent* UEComponent::findChild(const std::string& name, bool recursive) {
    const auto& children = getComponents();
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if (auto* component = dynamic_cast<UEComponent*>(child->get()); component && component->name_ == name) {
            return component;
        }
    }
    for (auto child = children.rbegin(); recursive && child != children.rend(); ++child) {
        auto* component = dynamic_cast<UEComponent*>(child->get());
        if (UEComponent* found = component ? component->findChild(name, true) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

void UEComponent::clearUnUEChirdren(bool recursive) {
    const std::vector<engine::Ref<engine::Node>> children = getComponents();
    for (const auto& child : children) {
        auto* component = dynamic_cast<UEComponent*>(child.get());
        if (!component && !checkOwnNode(child)) {
            child->removeFromParent();
        } else if (component && recursive) {
            component->clearUnUEChirdren(true);
        }
    }
}

void UEComponent::copyTo(engine::Node* target) {
    if (auto* copy = dynamic_cast<UEComponent*>(target)) {
        copy->name_ = name_;
        copy->editUserData_ = editUserData_;
        copy->userTag_ = userTag_;
        copy->reader_ = reader_;
        copy->surfaceId_ = surfaceId_;
        copy->uiAnchor_ = uiAnchor_;
    }
    UICompoment::copyTo(target);
}

void UEComponent::pushAndTransform() {
    transformPushed_ = (transformEnabled_ && (getScaleX() != 1 || getScaleY() != 1)) || getAlpha() != 1;
    if (transformPushed_) {
        UICompoment::pushAndTransform();
    } else {
        shift_.apply(isIgnoreAnchorPointForPosition() ? getPosition() : getPosition() - getAnchorPointInPoints());
    }
}

void UEComponent::popTransform() {
    if (transformPushed_) {
        UICompoment::popTransform();
    } else {
        shift_.undo();
    }
}

}  // namespace vl_uiedit
