#pragma once

#include "velorasoft/ui/UIScrollView.h"
#include "velorasoft/uiedit/UEComponent.h"

namespace vl_uiedit {

/// A scroll view inside a border. The pane's components are the view's, and so they scroll.
class UEScrollPan : public UEComponent {
public:
    /// Null until the pane has been read, and until then it has no components either.
    vl::UIScrollView* getUIScrollView() const { return scrollView_; }

    void onRead(UIEdit* reader, const vl::XMLNode* element) override;
    bool checkOwnNode(const engine::Node* node) const override { return node == scrollView_.get(); }
    void setSize(uint16_t width, uint16_t height) override;
    void setSupportNativeAlpha(bool support) override;
    void addComponent(engine::Node* node) override;
    void removeComponent(engine::Node* node, bool cleanup = true) override;
    int getComponentCount() const override { return scrollView_ ? scrollView_->getComponentCount() : 0; }
    const std::vector<engine::Ref<engine::Node>>& getComponents() const override;

protected:
    /// Gives an autoreleased view, sized and placed.
    virtual vl::UIScrollView* createScrollView(float border);

private:
    engine::Ref<vl::UIScrollView> scrollView_;
    float borderSize_ = 0;
};

}  // namespace vl_uiedit
