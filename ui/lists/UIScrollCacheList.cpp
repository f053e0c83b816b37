/*
 * Keeps a scroll view and the paging of the buffer list in step, in both directions. When the view
 * comes to rest, onPageChanged works out a direction and turns the list. When code turns the list,
 * followTurn moves the view. Either way the PageChanged callback hears only of turns that
 * succeeded, not of those that first need another block.
 */
#include "ui/lists/UIScrollCacheList.h"

#include "velorasoft/ui/UIScrollView.h"

namespace ui {
namespace {

constexpr int kAxis = vl::UIScrollView::kAxisX;
constexpr int kUnlimitedPageSize = 10000;
constexpr float kElasticityTime = 2;
constexpr float kMoveThreshold = 50;

}  // namespace

UIScrollCacheList::UIScrollCacheList(vl::UIScrollView* view) : view_(view) {}

void UIScrollCacheList::initCachePageList(int pageSize, int total, int pageCount, int bufferPages,
                                          PageRequest* request) {
    initCacheScrollList(pageSize, total, pageCount, bufferPages, request);
    // Set after the shared setup, which has just cleared it.
    pagesSideways_ = true;
    if (view_) {
        view_->setViewPortAlignPage(true);
        view_->setPageViewAttribute(true, true, 0);
    }
}

void UIScrollCacheList::initCacheScrollList(int pageSize, int total, int pageCount, int bufferPages,
                                            PageRequest* request) {
    pagesSideways_ = false;
    if (view_) {
        view_->setMoveComplete(this, &UIScrollCacheList::onPageChanged);
        view_->setElasticityTime(kElasticityTime);
        view_->setMoveThreshold(kMoveThreshold);
    }
    const int lines = pageSize < 1 ? kUnlimitedPageSize : pageSize;
    // A line height of 1 makes the height the number of items on a page, so 20 gives 20.
    initPageBufferList({lines, lines}, 1, pageCount, bufferPages, request);
    // Counts from the total, as no items are put into the list here. 45 at 20 to a page make 3
    // pages.
    resetPageWithoutLineNode(total);
}

void UIScrollCacheList::refreshScrollView(bool animated) {
    if (view_) {
        // The view numbers its pages within the block: page 7 in the block from 6 is its page 1.
        view_->setPageIndex(kAxis, getPageIndex() - getStartPage(), animated);
    }
}

void UIScrollCacheList::onRequestSuccess(int count, int page, int pageCount, bool reset) {
    UIBufferList::onRequestSuccess(count, page, pageCount, reset);
    // Comes after the base call, which sets the page and block start that this reads.
    refreshScrollView(false);
}

bool UIScrollCacheList::followTurn(bool turned) {
    if (turned) {
        refreshScrollView(true);
        notify();
    }
    return turned;
}

void UIScrollCacheList::notify() {
    if (onChanged_) {
        onChanged_->onPageChanged(this);
    }
}

UIScrollCacheList::Turn UIScrollCacheList::turnOfPagedView(bool byCode) const {
    const int shown = view_->getPageIndex(kAxis);
    if (const int own = getPageIndex() - getStartPage(); shown != own) {
        // Gives the direction only, so one rest turns the list by one page at most.
        return shown < own ? Turn::Back : Turn::Forward;
    }
    if (byCode) {
        return Turn::None;
    }
    // The player has dragged against an end of the block.
    return shown == 0 ? Turn::Back : shown == view_->getMaxPageNum(kAxis) - 1 ? Turn::Forward : Turn::None;
}

UIScrollCacheList::Turn UIScrollCacheList::turnOfScrolledView() const {
    // If both edges are at 0, the top one wins.
    return view_->getEdgeOfTop() == 0 ? Turn::Back : view_->getEdgeOfBottom() == 0 ? Turn::Forward : Turn::None;
}

void UIScrollCacheList::onPageChanged(engine::Node*, bool byCode) {
    if (!view_) {
        return;
    }
    const engine::KeepAlive alive(this);
    const Turn turn = pagesSideways_ ? turnOfPagedView(byCode) : turnOfScrolledView();
    // Calls the base versions directly, because the overrides would move the view again and notify
    // a second time.
    if ((turn == Turn::Back && UIBufferList::prePage(false)) ||
        (turn == Turn::Forward && UIBufferList::nextPage(false))) {
        notify();
    }
}

}  // namespace ui
