#pragma once

#include <deque>
#include <vector>

#include "Classes/gameui/windows/SceneBuilderBaseLayer.h"

namespace velora {

class PlayEffectData;

/// Scripts use these names.
enum EffectType : uint8_t {
    kEffectWin = 0,
    kEffectLose = 1,
    kEffectMissionAccept = 2,
    kEffectMissionComplete = 3,
    kEffectStrengthenComplete = 4,
    kEffectSkillLevelUp = 5,
    kEffectLegionContribute = 6,
    kEffectStrengthenFailed = 7,
};

/// Is told that a result effect has ended.
class PlayEffectListener {
public:
    virtual ~PlayEffectListener() = default;
    /// Null for an effect with a value other than 0 that has played to its end.
    virtual void PlayEffectFinish(PlayEffectData* effect) = 0;
};

/// One full-screen animation of a result: `PlayEffectData::create(kEffectWin)->playEffect(window);`.
class PlayEffectData : public SceneBuilderBaseLayer {
public:
    static PlayEffectData* create(uint8_t type, int value = 0) { return engine::make<PlayEffectData>(type, value); }
    PlayEffectData(uint8_t type, int value);

    uint8_t getEffectType() const { return type_; }
    /// The scene-builder file that it plays; empty for a type that has none.
    const char* getFileName() const;
    /// Watched, not kept.
    void setListener(PlayEffectListener* listener) { listener_ = listener; }
    /// A `value` of 0 is for a y-down parent. An effect whose file is missing ends at once.
    void playEffect(engine::Node* parent, int value = 0);
    /// Ends it now.
    void playeEffectOver() { finish(this); }

private:
    void ccbNodeCallback() { finish(value_ == 0 ? this : nullptr); }
    void finish(PlayEffectData* reported);

    uint8_t type_;
    int value_;
    engine::Weak<PlayEffectListener> listener_;
};

/// The game scene's layer that plays result effects one after another.
class EffectManage : public engine::Layer, public PlayEffectListener {
public:
    static EffectManage* createEffectManage(const engine::Size& size);

    /// The two sunshine effects play at once, beside the queue. An effect with a value other than 0 fires `eventResh`
    /// at its end, and holds the queue up.
    void addEffect(int type, int value);
    /// A new result of strengthening ends the one on screen.
    void cover(int type);
    void PlayEffectFinish(PlayEffectData* effect) override;

    /// Where what plays now lies on the screen, by the pictures that each result draws in this frame and the box of the
    /// sunshine: none before a result has grown or once it has faded. The other notices that pass over the screen, as
    /// the banner that greets the player on a map, and the names of the world keep clear of these.
    std::vector<engine::Rect> shownOnScreen() const;

    delegates::CMultiDelegate1<int> eventResh;

    void onEnter() override;

private:
    /// Once a frame: the result that plays gives way to what the windows show and to the controls on the screen.
    void keepClear();
    void doNextEffect(int value);
    void playSkillLevelUpAnim(int type);

    std::deque<engine::Ref<PlayEffectData>> queue_;
    bool playing_ = false;
    /// Where the sunshine of a level-up is set, before it gives way.
    engine::Point sunshineHome_;
};

}  // namespace velora
