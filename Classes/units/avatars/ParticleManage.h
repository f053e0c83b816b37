#pragma once

#include <cstdint>
#include <map>

#include "platform/engine/base/Ref.h"

namespace engine {
class Node;
}

namespace vl {
class AvatarEffectNode;
}

namespace velora {

/// The particle effects on the layers of one avatar, one for each key. All managers share a cap on their number.
class ParticleManage {
public:
    /// The cap that all managers share, read from the configuration when first asked for, and their effects alive.
    struct Budget {
        int16_t s_nParticleMaxNum;
        int16_t s_nCurrentParticleMaxNum = 0;
    };
    /// Held by the run.
    static Budget& budget();

    ParticleManage();
    ParticleManage(const ParticleManage&) = delete;
    ParticleManage& operator=(const ParticleManage&) = delete;
    /// Leaves the nodes on their layers.
    virtual ~ParticleManage();

    /// False only when the cap is exceeded already. A null `target` has the particles spawn in the layer.
    bool addParticleEffect(int key, int effectId, engine::Node* layer, engine::Node* target);
    /// The node leaves with the next update.
    void removeParticleEffect(int key);
    void removeAllEffect();
    vl::AvatarEffectNode* getAvatarEffectNode(int key) const;
    void resetLayerNode(int key, engine::Node* target);

    void updateFrame(int animate, int frame, float scaleX);
    void setVisible(bool visible);

    bool isEmpty() const { return effects_.empty(); }
    int getEffectNum() const { return static_cast<int>(effects_.size()); }

private:
    std::map<int, engine::Ref<vl::AvatarEffectNode>> effects_;
};

}  // namespace velora
