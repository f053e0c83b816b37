/*
 * Fills a map of names while the embedded layout is read, and answers lookups from it.
 */
#include "ui/components/UEPFileNode.h"

#include "ui/decoder/UEEditDecode.h"

namespace ui {

vl_uiedit::UEComponent* UEPFileNode::getUENode(const std::string& name) const {
    return dynamic_cast<vl_uiedit::UEComponent*>(UEEditDecode::findNodeByName(&names_, name));
}

void UEPFileNode::onTouchEnded(const vl::TouchEvent*) {
    routing::reportRelease(this);
}

engine::Node* UEPFileNode::readContent(vl_uiedit::UIEdit* reader, const std::string& fileName) {
    // Cleared before the reader's kind is known, so a failed cast leaves neither content nor old
    // names.
    names_.clear();
    auto* decoder = dynamic_cast<UEEditDecode*>(reader);
    return decoder ? decoder->fileNodeCreateFromFile(&names_, fileName) : nullptr;
}

}  // namespace ui
