#pragma once

#include <cstdint>
#include <span>

#include "Classes/units/avatars/SpriteBase.h"

namespace velora {

class LoadResutlListener;

/// A request to show a model, kept until its avatar's turn to load.
class DelayLoadData : public engine::Object {
public:
    bool getNeedLoad() const { return needLoad_; }
    void setNeedLoad(bool need) { needLoad_ = need; }
    uint32_t getPicId() const { return picId_; }
    void setPicId(uint32_t picId) { picId_ = picId; }
    uint32_t getAnimeId() const { return animeId_; }
    void setAnimeId(uint32_t animeId) { animeId_ = animeId; }
    bool getAsync() const { return async_; }
    void setAsync(bool async) { async_ = async; }
    bool getIsConst() const { return isConst_; }
    void setIsConst(bool isConst) { isConst_ = isConst; }
    float getMemLv() const { return memLv_; }
    void setMemLv(float memLv) { memLv_ = memLv; }

private:
    bool needLoad_ = false;
    uint32_t picId_ = 0;
    uint32_t animeId_ = 0;
    bool async_ = false;
    bool isConst_ = false;
    float memLv_ = 0;
};

/// What monsters, mercenaries and pets share: one model from the editor's actor files, played by a table of actions.
class ActorSprite : public SpriteBase {
public:
    /// One row of a kind's table.
    struct ActionRow {
        int16_t art;
        int16_t next;  ///< An action, `kLoop` or `kHold`.
        bool stoppable;
    };

    uint16_t getAnimeId() const { return animeId_; }

    bool canStopAction() const override { return row().stoppable; }
    bool isMoveAction() const override;
    void changeDir(int16_t direction) override;
    void doing(float dt) override;
    int loadSprite() override;

protected:
    static constexpr int kLayerTag = 2;
    static constexpr int kDeathEffectTag = 100;
    /// The memory level of a model that must stay.
    static constexpr float kKeptLevel = 100;

    ActorSprite(std::span<const ActionRow> actions, int16_t direction);

    /// Makes the body, inside a node of its own.
    void createBody(LoadResutlListener* listener);
    /// Shows a model in the current action, or records the request while loading is deferred.
    void requestModel(uint16_t animeId, bool async, bool isConst, float memLv);
    virtual void onModelShown() {}

    bool hasAction(int action) const { return action >= 0 && action < std::ssize(actions_); }
    const ActionRow& row() const { return actions_[current_]; }
    /// The signed animation of the current action and direction.
    virtual int currentArt() const { return facingArt(row().art, direction_); }
    /// Starts that animation, unless the body is playing it or is not loaded. Tells whether it did.
    bool playCurrentArt();
    void playDeathEffect(const char* path, const char* name);

    DelayLoadData loadData_;

private:
    std::span<const ActionRow> actions_;
    uint16_t animeId_ = 0;
};

}  // namespace velora
