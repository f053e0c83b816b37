#pragma once

#include <functional>

#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"

namespace velora {

/// The big digits before a battle, from 9 down to "fight", by the wall clock. Then it tells its maker and goes. While
/// the link to the server is lost it stands as it was; it goes untold when a new link stands.
class BattleBeginCountDown : public SceneBuilderBaseLayer, public engine::AnimationDelegate {
public:
    using Callback = std::function<void(BattleBeginCountDown*)>;

    static BattleBeginCountDown* createUI(float seconds, Callback onEnd = nullptr) {
        return engine::make<BattleBeginCountDown>(seconds, std::move(onEnd));
    }
    /// The target is watched. Its method takes the count-down, or nothing.
    template <class Target, class Method>
    static BattleBeginCountDown* createUI(float seconds, Target* target, Method method) {
        return createUI(seconds, [target = engine::Weak(target), method]([[maybe_unused]] BattleBeginCountDown* ended) {
            if (!target) {
                return;
            }
            if constexpr (std::is_invocable_v<Method, Target*>) {
                (target.get()->*method)();
            } else {
                (target.get()->*method)(ended);
            }
        });
    }

    BattleBeginCountDown(float seconds, Callback onEnd);

    virtual void refreshShow(float seconds);
    float getShowTime() const { return showTime_; }
    void setShowTime(float seconds) { showTime_ = seconds; }

    void update(float) override;
    void completedAnimationSequenceNamed(const std::string& name) override;

private:
    /// Whole seconds since the last call.
    int takeElapsed();

    float showTime_ = 0;
    int64_t lastClock_;
    bool refreshed_ = false;  ///< until the next frame shows the time
    bool stood_ = false;      ///< the link was lost while it counted
    Callback onEnd_;
};

}  // namespace velora
