#pragma once

#include "ui/lists/UIBaseList.h"

namespace ui {

/// Fetches the data of a `UIBufferList`, and answers with its `onRequestSuccess`.
class PageRequest {
public:
    virtual ~PageRequest() = default;
    /// Asks for the block of `bufferPages` pages that begins at `startPage`.
    virtual void requestPage(int pageSize, int bufferPages, int startPage) = 0;
};

/// Pages through data of which it holds one block of a few pages, and asks for the neighbouring block when the player
/// turns past an end. Its pages and positions count over the whole data.
class UIBufferList : public UIBaseList {
public:
    static UIBufferList* node() { return engine::create<UIBufferList>(); }

    /// `request` is watched, not kept.
    void initPageBufferList(engine::Size size, int lineHeight, int pageCount, int bufferPages, PageRequest* request);
    /// A block of `count` items, which begins at `page`, has been put into the list. With `reset` that page is shown,
    /// and otherwise the one that the player was turning to.
    virtual void onRequestSuccess(int count, int page, int pageCount, bool reset);

    /// False as well when the page has to be fetched first.
    bool nextPage(bool select) override;
    bool prePage(bool select) override;
    void setSelect(int index, bool clamp) override { setSelectInBaseList(index - firstInBuffer(), clamp); }
    /// Fetches the block again.
    bool removeLineNode(uint16_t position) override;

    uint16_t getPageIndex() const override { return shownPage_; }
    uint16_t getPageMax() const override { return totalPages_; }
    uint16_t getStartPage() const { return startPage_; }
    uint8_t getBufPageSize() const { return bufferPages_; }
    /// The length of the whole data is not known.
    uint16_t getListLen() const override { return UINT16_MAX; }
    uint16_t getListLenInBufPage() const { return UIBaseList::getListLen(); }

protected:
    bool removeFromBuffer(uint16_t position);
    /// After a removal: asks for the block again, or for the one before it once it is empty.
    void refill(bool onlyWhenEmpty);

private:
    enum class Pending : uint8_t { None, Previous, Next, Refill };

    int firstInBuffer() const { return startPage_ * getSizeInPage(); }
    void request(Pending reason, int startPage);
    bool afterTurn(bool turned, bool select);

    uint16_t startPage_ = 0;
    uint16_t shownPage_ = 0;
    uint16_t totalPages_ = 0;
    uint8_t bufferPages_ = 0;
    Pending pending_ = Pending::None;
    engine::Weak<PageRequest> request_;
};

}  // namespace ui
