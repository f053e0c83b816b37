#pragma once

#include "platform/engine/base/Ref.h"

namespace engine {
class ProgressTimer;
}
namespace vl {
class UICompoment;
}

namespace velora {

class Pack;

/// The dial on a sort button. The wait is kept in the bag, and only runs down while a dial shows it.
class SortDial {
public:
    /// Null leaves the dial idle.
    void attachTo(vl::UICompoment* button);
    /// Nothing happens while the button is hidden.
    void update(Pack* pack, float seconds) const;
    static bool isReady(const Pack* pack);

private:
    engine::Weak<vl::UICompoment> button_;
    engine::ProgressTimer* dial_ = nullptr;
};

}  // namespace velora
