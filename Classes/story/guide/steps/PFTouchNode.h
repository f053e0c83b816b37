#pragma once

#include "Classes/story/guide/steps/PlayerHelpFactory.h"
#include "ui/decoder/UEEditDecode.h"

namespace velora {

/// Waits until the player touches the guide's target, or gives up after its time if that is above 0. In a forced guide
/// the target is offered every touch first, so that it stays touchable under the guide layer.
class PFTouchNode : public PlayerHelpFactory, public ui::UEDecodeListener {
public:
    static PFTouchNode* createPFTouchNode() { return engine::make<PFTouchNode>(); }
    PFTouchNode();
    ~PFTouchNode() override;

    void initFactory() override;
    void update(float seconds) override;
    void setFinish() override;
    /// Stops listening, and gives the target's priority back.
    void setClose();

    void onCreateSurface(ui::UESurfaceNode*) override {}
    void onTouchFromUEDecode(ui::UESurfaceNode* surface, vl_uiedit::UEComponent* component) override;
    void touchEndedSceneBuilder(engine::Node* node) override;
    void onDestorySurface(ui::UESurfaceNode*) override {}

    engine::Node* getTarget() const { return target_; }

private:
    void touchedNode(const engine::Node* node);

    engine::Weak<engine::Node> target_;
    float time_ = 0;
    bool touched_ = false;
    int uiIndex_ = 0;
};

}  // namespace velora
