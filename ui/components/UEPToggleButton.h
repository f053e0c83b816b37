#pragma once

#include <ranges>
#include <vector>

#include "ui/Callback.h"
#include "ui/components/LayoutComponent.h"
#include "velorasoft/uiedit/UEButton.h"

namespace ui {

/// A toggle button of a layout, which can be one of a radio group: a tab, a page selector, a row to choose.
class UEPToggleButton : public LayoutComponent<vl_uiedit::UEToggleButton> {
public:
    using SelectCallback = Callback<UEPToggleButton>;

    // Radio groups. Checking a member unchecks the others that are in a screen, and a tap on the checked one is
    // ignored. Of several that are checked when the group is made, the last stays so.

    /// `mutexCheckedState(a, b, c)`. Any may be null, and a closing 1 is allowed.
    template <class... Others>
    static void mutexCheckedState(UEPToggleButton* first, Others... others) {
        Members members{first};
        (listArgument(members, others), ...);
        makeGroup(members, nullptr);
    }

    /// The toggle buttons among some nodes, such as `tabs->getChildren()`, or among several lists of nodes. The
    /// callback hears when a tap checks one.
    template <std::ranges::range Nodes>
    static void mutexCheckedState(const Nodes& nodes, const SelectCallback& onSelect = nullptr) {
        Members members;
        collect(members, nodes);
        makeGroup(members, onSelect);
    }

    template <std::ranges::range Nodes>
    static void mutexCheckedState(const Nodes& nodes, auto* target, auto method) {
        mutexCheckedState(nodes, SelectCallback(target, method));
    }

    /// Tells no listener.
    void setChecked(bool checked) override;
    void setSelected(bool selected) { setChecked(selected); }
    bool getSelected() const { return getIsChecked(); }

    /// While on, a tap on the checked button is ignored.
    void setSelectedTouchInvalid(bool invalid) { ignoresTapWhileChecked_ = invalid; }
    void setTouchSelectMutexCallBack(SelectCallback callback) { onSelect_ = std::move(callback); }
    void setTouchSelectMutexCallBack(auto* target, auto method) { setTouchSelectMutexCallBack({target, method}); }
    /// The member that was checked before this one, for as long as it is in the same screen.
    UEPToggleButton* getLastChecked();

    void onTouchBegan(const vl::TouchEvent* event) override;
    void onTouchMoved(const vl::TouchEvent* event) override;
    void onTouchEnded(const vl::TouchEvent* event) override;

private:
    using Members = std::vector<UEPToggleButton*>;

    static void listArgument(Members& members, UEPToggleButton* button) { members.push_back(button); }
    static void listArgument(Members&, int /*end*/) {}

    static void collect(Members& members, engine::Node* node);
    static void collect(Members& members, const std::ranges::range auto& nodes) {
        for (const auto& node : nodes) {
            collect(members, node);
        }
    }

    static void makeGroup(const Members& members, const SelectCallback& onSelect);

    std::vector<engine::Weak<UEPToggleButton>> others_;
    engine::Weak<UEPToggleButton> lastChecked_;
    SelectCallback onSelect_;
    bool ignoresTapWhileChecked_ = false;
};

}  // namespace ui
