#include "velorasoft/uiedit/UEFileNode.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

engine::Node* UEFileNode::createContent(UIEdit* reader, const std::string& fileName) {
    return reader->readFile(fileName);
}

void UEFileNode::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEComponent::onRead(reader, element);
    setClipBounds(false);
    setEnable(false);
    setEnableChildren(true);
    setLayerRect(nullptr);
    content_ = dynamic_cast<UERoot*>(readContent(reader, element->getAttribute("fileName")));
    if (content_) {
        addComponent(content_);
        setSize(content_->getWidth(), content_->getHeigh());
    }
}

}  // namespace vl_uiedit
