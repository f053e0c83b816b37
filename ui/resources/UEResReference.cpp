/*
 * Hands the recorded pointers back to the decoder when the record dies, choosing the removal by
 * the record's type.
 */
#include "ui/resources/UEResReference.h"

#include "ui/decoder/UEEditDecode.h"

namespace ui {

std::unique_ptr<UEResReference> UEResReference::create(UEEditDecode* decoder, tUEResType type) {
    return std::make_unique<UEResReference>(decoder, type);
}

UEResReference::~UEResReference() {
    if (resources_.empty()) {
        return;
    }
    // The casts from `void*` hold only if each pointer was pushed as exactly the type named here.
    if (type_ == kUEResImage) {
        decoder_->removeUEResource(static_cast<vl::IImage*>(resources_[0]));
    } else if (type_ == kUEResCell) {
        decoder_->removeUEResource(static_cast<vl::CellResource*>(resources_[0]));
    } else if (type_ == kUEResCellTiles && resources_.size() > 1) {
        decoder_->removeUEResource(static_cast<vl::CellResource*>(resources_[0]),
                                   static_cast<vl::ITiles*>(resources_[1]));
    }
}

}  // namespace ui
