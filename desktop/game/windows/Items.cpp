/*
 * Registers three item windows, each created only when its name is opened.
 */
#include "Classes/items/ExtendPackSize.h"
#include "Classes/items/RoleBag.h"
#include "Classes/items/StorePack.h"
#include "Classes/net/bags/BagOperationMessages.h"
#include "desktop/game/Windows.h"

namespace desktop {
namespace {

// The bag is a page of a frame, so alone it must take the touches itself.
const NamedWindow kBag("RoleBag", [] { return asInItsFrame(velora::RoleBag::create()); });
const NamedWindow kWarehouse("StorePack", [] { return velora::StorePack::create(1); });
const NamedWindow kExtension("ExtendPackSize", [] {
    return velora::ExtendPackSize::create(new velora::PacksackAddSizeFeeNetMsg, nullptr);
});

}  // namespace
}  // namespace desktop
