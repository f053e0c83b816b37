#pragma once

#include "ui/components/LayoutComponent.h"
#include "ui/decoder/NamedComponents.h"
#include "velorasoft/uiedit/UEFileNode.h"

namespace ui {

/// An embedded layout, such as a row, with names of its own. Its components report to the screen that it lies in.
class UEPFileNode : public LayoutComponent<vl_uiedit::UEFileNode>, public NamedComponents {
public:
    vl_uiedit::UEComponent* getUENode(const std::string& name) const override;

    /// Only once code has enabled the node.
    void onTouchEnded(const vl::TouchEvent* event) override;

protected:
    engine::Node* readContent(vl_uiedit::UIEdit* reader, const std::string& fileName) override;

private:
    NameMap names_;
};

}  // namespace ui
