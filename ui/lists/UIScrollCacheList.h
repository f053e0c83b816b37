#pragma once

#include "ui/lists/UIBufferList.h"

namespace vl {
class UIScrollView;
}

namespace ui {

class UIScrollCacheList;

/// Hears that a `UIScrollCacheList` has turned its page.
class PageChanged {
public:
    virtual ~PageChanged() = default;
    virtual void onPageChanged(UIScrollCacheList* list) = 0;
};

/// Does the paging for a scroll view that its owner fills: a page turns when the view snaps to another, or comes to
/// rest at an end.
class UIScrollCacheList : public UIBufferList {
public:
    /// Null without a view.
    static UIScrollCacheList* create(vl::UIScrollView* view) {
        return view ? engine::make<UIScrollCacheList>(view) : nullptr;
    }

    explicit UIScrollCacheList(vl::UIScrollView* view);

    /// For a view that pages sideways. A page size below 1 stands for 10000.
    void initCachePageList(int pageSize, int total, int pageCount, int bufferPages, PageRequest* request);
    /// For one that scrolls up and down.
    void initCacheScrollList(int pageSize, int total, int pageCount, int bufferPages, PageRequest* request);

    /// Watched, not kept.
    void setPageChangeCallback(PageChanged* callback) { onChanged_ = callback; }
    vl::UIScrollView* getScrollView() const { return view_; }
    /// Moves the view to the list's page.
    void refreshScrollView(bool animated);

    bool nextPage(bool select) override { return followTurn(UIBufferList::nextPage(select)); }
    bool prePage(bool select) override { return followTurn(UIBufferList::prePage(select)); }
    void onRequestSuccess(int count, int page, int pageCount, bool reset) override;
    bool removeLineNode(uint16_t) override { return false; }

    /// The view has come to rest. `byCode` is false if the player had dragged it.
    virtual void onPageChanged(engine::Node* view, bool byCode);

private:
    enum class Turn { None, Back, Forward };

    Turn turnOfPagedView(bool byCode) const;
    Turn turnOfScrolledView() const;
    bool followTurn(bool turned);
    void notify();

    engine::Weak<vl::UIScrollView> view_;
    engine::Weak<PageChanged> onChanged_;
    bool pagesSideways_ = true;
};

}  // namespace ui
