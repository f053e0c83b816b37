#pragma once

#include <cstdint>

#include "Classes/units/avatars/AvatarListeners.h"
#include "platform/engine/scene/Colorable.h"
#include "ui/controls/UIComponent.h"

namespace velora {

class PlayerSprite;
class SpriteBase;

/// Shows an avatar in a window, standing on the middle of its lower edge. It fades with the window, and can let the
/// player turn the figure by dragging sideways.
class RoleShow : public ui::UIComponent, public ChangeEquipListener, public engine::Colorable {
public:
    /// Shows `source` itself, or a waiting `copy` of it. With `follow`, it puts on whatever a player's avatar does.
    static RoleShow* createRoleShowBySprite(SpriteBase* source, bool copy, bool follow);

    RoleShow() = default;
    ~RoleShow() override;

    virtual void initSprite(SpriteBase* source, bool copy, bool follow);
    virtual SpriteBase* getSprite() const { return shownSprite_; }
    using UIComponent::setContentSize;
    void setContentSize(const engine::Size& size) override;

    virtual void changeDir(int direction);
    virtual int getDir() const;
    void setOpenDirTouch(bool on);
    bool isOpenDirTouch() const { return openDirTouch_; }
    void onTouchMoved(const vl::TouchEvent* event) override;

    // These do nothing unless the avatar is a player's.
    void changeEquip(int16_t slot, uint32_t itemId) override;
    virtual void changeHorse(uint16_t horse, int16_t offset, uint32_t effect, bool mustShow);
    virtual void onlyHorse();
    virtual void showAll();

    // The shown avatar makes the particles of its own equipment.
    void createParticleEffect(int /*effectId*/, int /*part*/) override {}
    void removeParticleEffect(int /*effectId*/, int /*part*/) override {}

    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    /// It cannot be tinted.
    void setColor(const engine::Color3B&) override {}
    engine::Color3B getColor() const override { return engine::kBlack; }

private:
    PlayerSprite* shownPlayer() const;

    engine::Weak<SpriteBase> shownSprite_;
    engine::Weak<PlayerSprite> followedSprite_;
    /// Where the drag is measured from; 0 while there is no such place.
    float lastTouchX_ = 0;
    bool openDirTouch_ = false;
};

}  // namespace velora
