#pragma once

#include "Classes/units/avatars/ActorSprite.h"

namespace velora {

/// The avatar of a mercenary, in the world and in windows.
class MercenarySprite : public ActorSprite {
public:
    enum Action : int { kWait = 0, kWalk = 1, kBattleWait = 2, kAttack = 4, kDead = 6, kCharge = 7, kUseItem = 8 };

    /// The one model that trails particles, and their name.
    static constexpr uint16_t kIceQueenModel = 5005;
    static constexpr const char* kIceQueenTrail = "bingxuenvwang_1";

    static MercenarySprite* initMercenarySprite(int16_t direction);

    explicit MercenarySprite(int16_t direction = kUpRight);
    bool init() override;

    void setShow(uint16_t picId, uint16_t animeId, bool async, bool isConst, float memLv);
    SpriteBase* copySpriteSelf() override;

    virtual uint32_t getPro() const { return pro_; }
    virtual void setPro(uint32_t pro) { pro_ = pro; }
    virtual uint32_t getGen() const { return gen_; }
    virtual void setGen(uint32_t gen) { gen_ = gen; }
    /// The profession as an index from 0 to 2.
    int getFixPro() const;
    virtual bool getIsIceQueen() const { return isIceQueen_; }
    virtual void setIsIceQueen(bool isIceQueen) { isIceQueen_ = isIceQueen; }

    // The weapon is part of the model.
    void addWeapon(uint32_t /*id*/) {}
    void addWeaponEffect() {}

    /// Brings the second layer into step with the body.
    void setFrame();
    void setAlpha(float alpha) override;

    void setAction(int action) override;
    void toWait() override { setAction(kWait); }
    void setWalk() override;
    void setAttackWait() override { setAction(kBattleWait); }
    void setAttackAction() override { setAction(kAttack); }
    void toCharger() override { setAction(kCharge); }
    void toChannel() override { setAction(kAttack); }
    void toUseItemAction() override { setAction(kUseItem); }
    void toDead() override { setAction(kDead); }
    void reborn() override;
    void battleToWait() override { setAction(kWait); }
    void setBattle(bool battle) override;
    bool isFireAction() const override { return current_ == kAttack || current_ == kCharge || current_ == kUseItem; }
    bool isWaiting() const override { return current_ <= kBattleWait; }
    void doing(float dt) override;

private:
    void onModelShown() override;
    void showModel();

    SpriteExt1* secondLayer_ = nullptr;
    uint32_t pro_ = 0;
    uint32_t gen_ = 1;
    bool isIceQueen_ = false;
};

}  // namespace velora
