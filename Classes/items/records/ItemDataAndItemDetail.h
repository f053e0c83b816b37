#pragma once

#include "Classes/items/records/ItemDetailMessages.h"
#include "Classes/items/records/PropItemData.h"

namespace velora {

/// One entry of a bag: an item, and the request for its detail once there is one.
class ItemDataAndItemDetail : public engine::Object {
public:
    explicit ItemDataAndItemDetail(PropItemData* item, ItemDetailTempNetMsg* request = nullptr)
        : item_(item), request_(request) {}

    PropItemData* getPropItem() const { return item_; }
    void setPropItem(PropItemData* item) { item_ = item; }
    /// The bag turns its auto release off, so it may be sent any number of times.
    ItemDetailTempNetMsg* getPropItemDetailMsg() const { return request_; }
    void setPropItemDetail(ItemDetailTempNetMsg* request) { request_ = request; }
    /// Null while the detail is not known.
    PropItemDetailCommonData* getDetailData() const { return request_ ? request_->getDetailData() : nullptr; }

private:
    engine::Ref<PropItemData> item_;
    engine::Ref<ItemDetailTempNetMsg> request_;
};

}  // namespace velora
