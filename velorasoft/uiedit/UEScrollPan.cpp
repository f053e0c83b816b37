#include "velorasoft/uiedit/UEScrollPan.h"

#include "velorasoft/core/documents/XMLNode.h"
#include "velorasoft/uiedit/UIEdit.h"

namespace vl_uiedit {

namespace {

/// The settings that keep the view's default unless the layout has them.
constexpr struct {
    const char* attribute;
    void (vl::UIScrollView::*set)(float);
} kOptionalSettings[] = {
    {"scroll_acc", &vl::UIScrollView::setScrollAcc},
    {"elasticity_time", &vl::UIScrollView::setElasticityTime},
    {"scroll_fade_time_max", &vl::UIScrollView::setScrollFadeTime},
};

uint16_t insideBorder(uint16_t length, float border) {
    return vl::toExtent(length - 2 * border);
}

}  // namespace

vl::UIScrollView* UEScrollPan::createScrollView(float border) {
    auto* view = engine::make<vl::UIScrollView>(insideBorder(getWidth(), border), insideBorder(getHeigh(), border));
    view->setPosition(border, border);
    return view;
}

void UEScrollPan::onRead(UIEdit* reader, const vl::XMLNode* element) {
    UEComponent::onRead(reader, element);
    borderSize_ = static_cast<float>(element->getAttributeAsInt("BorderSize"));
    scrollView_ = createScrollView(borderSize_);
    scrollView_->setEnableScrollH(element->getAttributeAsBool("EnableScrollH"));
    scrollView_->setEnableScrollV(element->getAttributeAsBool("EnableScrollV"));
    scrollView_->setShowSlider(element->getAttributeAsBool("ShowSlider"));
    scrollView_->setEnableElasticity(element->getAttributeAsBool("EnableElasticity"));
    scrollView_->setClipBounds(true);
    scrollView_->setScrollLayout(reader->getLayout(element->findChild("layout_scroll_v"), nullptr),
                                 reader->getLayout(element->findChild("layout_scroll_h"), nullptr));
    for (const auto& [attribute, set] : kOptionalSettings) {
        if (element->isAttribute(attribute)) {
            (*scrollView_.*set)(element->getAttributeAsFloat(attribute));
        }
    }
    setEnable(false);
    addChild(scrollView_);
}

void UEScrollPan::setSize(uint16_t width, uint16_t height) {
    UEComponent::setSize(width, height);
    if (scrollView_) {
        scrollView_->setSize(insideBorder(width, borderSize_), insideBorder(height, borderSize_));
        scrollView_->setPosition(borderSize_, borderSize_);
    }
}

void UEScrollPan::setSupportNativeAlpha(bool support) {
    if (scrollView_) {
        scrollView_->setSupportNativeAlpha(support);
    }
}

void UEScrollPan::addComponent(engine::Node* node) {
    if (scrollView_) {
        scrollView_->addComponent(node);
    }
}

void UEScrollPan::removeComponent(engine::Node* node, bool cleanup) {
    if (scrollView_) {
        scrollView_->removeComponent(node, cleanup);
    }
}

const std::vector<engine::Ref<engine::Node>>& UEScrollPan::getComponents() const {
    static const std::vector<engine::Ref<engine::Node>> kNone;
    return scrollView_ ? scrollView_->getComponents() : kNone;
}

}  // namespace vl_uiedit
