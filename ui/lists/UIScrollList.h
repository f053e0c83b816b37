#pragma once

#include <string>

#include "ui/lists/UIBufferList.h"

namespace vl {
class UIScrollView;
}

namespace ui {

/// A buffered list that puts itself into a scroll view, between a button for the previous page and one for the next.
class UIScrollList : public UIBufferList {
public:
    static UIScrollList* node(vl::UIScrollView* view) { return engine::make<UIScrollList>(view); }

    explicit UIScrollList(vl::UIScrollView* view);

    /// They become "upbutton" and "downbutton".
    void setButtonNode(vl_uiedit::UEComponent* up, vl_uiedit::UEComponent* down);
    /// The owner passes its touches on. True for the two buttons.
    bool onTouchFromUEComp(const std::string& name, vl::UICompoment* component);
    /// Arranges the list and the buttons that lead somewhere.
    void updateButton(bool resetScroll);

    void onRequestSuccess(int count, int page, int pageCount, bool reset) override;
    /// Fetches a block only once this one is empty.
    bool removeLineNode(uint16_t position) override;

private:
    /// Gives the y at which the next thing goes.
    float arrange(engine::Node* node, int tag, bool shown, float y);

    engine::Weak<vl::UIScrollView> view_;
    engine::Ref<vl_uiedit::UEComponent> upButton_;
    engine::Ref<vl_uiedit::UEComponent> downButton_;
};

}  // namespace ui
