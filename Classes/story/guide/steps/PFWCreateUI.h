#pragma once

#include "Classes/story/guide/steps/PlayerHelpFactory.h"

namespace velora {

/// Puts a layout on the guide layer, or an empty screen that takes every touch, and hands it to the script.
class PFWCreateUI : public PlayerHelpFactory {
public:
    static PFWCreateUI* createPFWCreateUI() { return engine::make<PFWCreateUI>(); }
    void initFactory() override;
};

}  // namespace velora
