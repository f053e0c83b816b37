/*
 * Maps pages counted over the whole data onto the base list, which knows only the block in hand. A
 * turn inside the block goes to the base list, and afterTurn brings shownPage_ up to date. A turn
 * past its end notes the direction in pending_, asks for the neighbouring block and returns false.
 * Once the list is filled, onRequestSuccess picks the page from that direction.
 */
#include "ui/lists/UIBufferList.h"

namespace ui {

void UIBufferList::initPageBufferList(engine::Size size, int lineHeight, int pageCount, int bufferPages,
                                      PageRequest* request) {
    initListWithPageMode(size, lineHeight);
    totalPages_ = static_cast<uint16_t>(pageCount);
    bufferPages_ = static_cast<uint8_t>(bufferPages);
    request_ = request;
}

void UIBufferList::onRequestSuccess(int count, int page, int pageCount, bool reset) {
    totalPages_ = static_cast<uint16_t>(pageCount);
    int shown = page;
    if (!reset && count > 0) {
        // 25 items from page 4 at 10 to a page reach page 4 + 24 / 10 = 6.
        const int lastPage = page + (count - 1) / std::max<int>(getSizeInPage(), 1);
        const Pending reason = std::exchange(pending_, Pending::None);
        if (reason != Pending::Next) {
            // Going back enters the block at its last page. A refill stays on the shown page, or
            // on the nearest one in the block.
            shown = reason == Pending::Previous ? lastPage : std::clamp<int>(shownPage_, page, lastPage);
        }
    }
    shownPage_ = static_cast<uint16_t>(shown);
    // Blocks begin at multiples of bufferPages_: page 7 in blocks of 3 lies in the one from 6.
    startPage_ = shownPage_ - shownPage_ % std::max<int>(bufferPages_, 1);
    setPageIndex(shownPage_ - startPage_);
}

void UIBufferList::request(Pending reason, int startPage) {
    if (request_) {
        // Set first, as the answer may come within the call.
        pending_ = reason;
        request_->requestPage(getSizeInPage(), bufferPages_, startPage);
    }
}

bool UIBufferList::afterTurn(bool turned, bool select) {
    if (turned) {
        // Updated before selecting, so that a listener reads the new page.
        shownPage_ = startPage_ + UIBaseList::getPageIndex();
        if (select) {
            setSelect(shownPage_ * getSizeInPage(), false);
        }
    }
    return turned;
}

bool UIBufferList::nextPage(bool select) {
    const int end = startPage_ + bufferPages_;
    if (shownPage_ < end - 1 && shownPage_ < totalPages_ - 1) {
        return afterTurn(UIBaseList::nextPage(false), select);
    }
    if (end < totalPages_) {
        request(Pending::Next, end);
    }
    return false;
}

bool UIBufferList::prePage(bool select) {
    if (startPage_ < shownPage_) {
        return afterTurn(UIBaseList::prePage(false), select);
    }
    if (startPage_ != 0) {
        request(Pending::Previous, startPage_ - bufferPages_);
    }
    return false;
}

bool UIBufferList::removeFromBuffer(uint16_t position) {
    return position >= firstInBuffer() && UIBaseList::removeLineNode(position - firstInBuffer());
}

void UIBufferList::refill(bool onlyWhenEmpty) {
    const bool empty = getListLenInBufPage() == 0;
    if (empty || !onlyWhenEmpty) {
        request(Pending::Refill, empty && startPage_ != 0 ? startPage_ - bufferPages_ : startPage_);
    } else if (request_) {
        // Replaces a waiting Next or Previous, so the next answer keeps to the shown page.
        pending_ = Pending::Refill;
    }
}

bool UIBufferList::removeLineNode(uint16_t position) {
    if (!removeFromBuffer(position)) {
        return false;
    }
    refill(false);
    return true;
}

}  // namespace ui
