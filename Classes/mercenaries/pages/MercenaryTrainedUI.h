/*
 * Sends two kinds of request, one for the whole training list and one for a single mercenary by
 * its id, and holds on to a list message together with an index into what is shown.
 */
#pragma once

#include "Classes/mercenaries/pages/MercenaryChildUI.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"

namespace velora {

/// The tab in which a mercenary is trained step by step: its values now and after the next quality level.
class MercenaryTrainedUI : public MercenaryChildUI {
public:
    static MercenaryTrainedUI* createMercenaryTrainedUI(MercenaryData* current, MercenaryChildUIListener* listener) {
        return engine::create<MercenaryTrainedUI>(current, listener);
    }

    using MercenaryChildUI::init;
    // The using-declaration above keeps the base's init overloads visible, which this one would
    // otherwise hide.
    bool init(MercenaryData* current, MercenaryChildUIListener* listener);
    // Takes no id, unlike requestTrained, because its reply carries a list of entries.
    void requestUI() { request(new MercenaryTrainedUINetMsg); }
    void requestTrained(uint64_t mercenaryId) { request(new MercenaryTrainedNetMsg(mercenaryId)); }
    void resetMercenaryData(MercenaryData* data) override;
    void onTouchFromUEComp(const std::string& name, vl::UICompoment*) override;
    void onReceived(NormalNetMsg* message) override;

private:
    enum class GaugeMove { kJump, kGlide, kRunFull };

    MercenaryTrainedInfo* shownEntry() const;
    void updateDiamond() const;
    void showMercenaryInfo(GaugeMove move = GaugeMove::kJump);
    void showMercenaryAttr(const MercenaryTrainedInfo& entry) const;
    void moveGauge(const MercenaryTrainedInfo& entry, GaugeMove move);
    void UEPGaugeActionCb();
    void onTrained(MercenaryTrainedNetMsg& reply);
    void replaceMerInfo(const MercenaryTrainedNetMsg& reply);

    // Holds no message at first, so readers must allow for the time before one is set.
    engine::Ref<MercenaryTrainedUINetMsg> list_;
    size_t shownIndex_ = 0;
};

}  // namespace velora
