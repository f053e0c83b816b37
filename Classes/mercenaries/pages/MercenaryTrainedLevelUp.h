#pragma once

#include "Classes/gameui/windows/MenuController.h"
#include "Classes/mercenaries/records/MercenaryCareMessages.h"

namespace velora {

/// The show of a new quality level: a chain of stages, which the first tap runs to their end and the next closes.
class MercenaryTrainedLevelUp : public MenuController {
public:
    static MercenaryTrainedLevelUp* creat(MercenaryTrainedNetMsg* reply) {
        return engine::create<MercenaryTrainedLevelUp>(reply);
    }

    using MenuController::init;
    bool init(MercenaryTrainedNetMsg* reply);
    /// One step of the count.
    void update(float) override;
    void onTouchFromUEComp(const std::string&, vl::UICompoment*) override;
    void closeSlef() { setClosed(); }

private:
    using Stage = void (MercenaryTrainedLevelUp::*)();

    void initMySurfaceNode() const;
    void growBackdrop();
    void lightUp();
    void showPortrait();
    void earnStar();
    void nameQuality();
    void nameCount();
    void startCount();
    void showSkill();
    void finish();

    /// Goes on after so long, or at once when skipping.
    void then(float seconds, Stage next);
    /// Shows a node, fading it in and letting it rise into its place unless skipping.
    void reveal(engine::Node* node, float seconds, float rise = 0) const;
    int quality() const { return static_cast<int>(reply_->qualityLV); }

    engine::Ref<MercenaryTrainedNetMsg> reply_;
    uint32_t counted_ = 0;
    bool takesTaps_ = false;
    bool skipping_ = false;
};

}  // namespace velora
