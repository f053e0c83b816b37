#pragma once

namespace velora {

class MercenaryData;

/// Hears from a mercenary picker.
class SelectMercenaryListener {
public:
    virtual ~SelectMercenaryListener() = default;
    virtual void mercenarySelected(MercenaryData* mercenary) = 0;
    /// The picker has ended whatever kept the mercenary busy.
    virtual void mercenaryStatusChange(MercenaryData*) {}
};

}  // namespace velora
