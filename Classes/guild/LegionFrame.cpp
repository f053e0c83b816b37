#include "Classes/guild/LegionFrame.h"

#include "ui/Layout.h"
#include "velorasoft/core/text/StringFormat.h"

namespace velora {
namespace {

constexpr const char* kTabs = "uimenulist";

std::string tabName(int tab) {
    return vl::stringFormat("label{0%d}", tab);
}

}  // namespace

bool LegionFrame::initFrame(const std::string& layout, int tag, int tab) {
    setTag(tag);
    if (!loadLayout(layout)) {
        return false;
    }
    std::vector<ui::UEPToggleButton*> tabs;
    if (const engine::Node* list = getUECanvas(kTabs)) {
        list->forEachChild([&](engine::Node* child) {
            if (auto* toggle = dynamic_cast<ui::UEPToggleButton*>(child)) {
                tabs.push_back(toggle);
            }
        });
    }
    ui::UEPToggleButton::mutexCheckedState(tabs);
    switchLabel(tab);
    openingPage_ = page_;
    growFromTouch();
    return true;
}

void LegionFrame::switchLabel(int tab) {
    if (tab == currentTab_) {
        return;
    }
    setChecked(tabName(tab), true);
    currentTab_ = static_cast<int8_t>(tab);
    openingPage_ = nullptr;
    clearChild();
    const engine::Node* before = sm_pLastAddedNode.get();
    showTab(tab);
    engine::Node* added = sm_pLastAddedNode.get();
    page_ = added != before && added && added->getParent() == this ? dynamic_cast<ui::VLFormBase*>(added) : nullptr;
}

void LegionFrame::childRemoved(ui::VLFormBase* child) {
    MenuController::childRemoved(child);
    if (!child || child != page_.get()) {
        return;
    }
    if (child == openingPage_.get()) {
        // The page that the window opened with asked while opening and got nothing: the window asked it, and closes,
        // as its page said, rather than stay without a tab, a page or a list.
        setClosed();
        return;
    }
    // Left checked, the tab would stand for a page that is not there, and touching it would do nothing.
    page_ = nullptr;
    setChecked(tabName(currentTab_), false);
    currentTab_ = -1;
}

void LegionFrame::onTouchFromUEComp(const std::string& name, vl::UICompoment* component) {
    const auto* touched = dynamic_cast<vl_uiedit::UEComponent*>(component);
    if (name == "close") {
        setClosed();
    } else if (touched && name == tabName(touched->getEditUserTag())) {
        switchLabel(touched->getEditUserTag());
    }
}

}  // namespace velora
